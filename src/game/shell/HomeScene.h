#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/KeyCode.h"
#include "shell/BaseScene.h"

#include <array>

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace velmora {

class SimpleButton;

// The main menu: a play button for each mode with a glow sweeping across it, the sound and vibration
// switches, the rate and leaderboard buttons, and a confirmation before the back key leaves the game.
class HomeScene : public BaseScene {
public:
    static constexpr float kPlayFadeSeconds = 0.4f;
    static constexpr float kLeaderboardWaitSeconds = 0.5f;
    static constexpr float kGlowPeriod = 5.0f;
    static constexpr float kGlowSweepSeconds = 0.5f;
    static constexpr float kGlowTravel = 250;
    static constexpr const char* kSoundOnIcon = "common_icon_sound_on.png";
    static constexpr const char* kSoundOffIcon = "common_icon_sound_off.png";
    static constexpr const char* kShakeOnIcon = "common_icon_shake_on.png";
    static constexpr const char* kShakeOffIcon = "common_icon_shake_off.png";

    // A play button of the menu, top to bottom.
    struct PlayButton {
        int mode;
        float height; // of the visible height
        const char* caption;
        engine::Vec2 captionPos;
        float glowDelay;
    };
    static constexpr std::array<PlayButton, 3> kPlayButtons = {{
        {1, 0.55f, "home_text_classic.png", {225, 75}, 1.0f},
        {2, 0.44f, "home_text_arcade.png", {225, 74}, 1.1f},
        {3, 0.33f, "home_text_boom.png", {225, 73}, 1.2f},
    }};
    // The row of small buttons: its height, and where each stands from the centre.
    static constexpr float kSmallButtonHeight = 0.2f;
    static constexpr float kSoundX = -180;
    static constexpr float kShakeX = -60;
    static constexpr float kRateX = 60;
    static constexpr float kRankX = 180;

    static engine::RefPtr<HomeScene> create();

    bool init() override;

    void onBtnPlay(engine::Node* sender, int mode);
    void addGlow(SimpleButton* button, float delay, float period);
    void onBtnSnd(engine::Node* sender);
    void onBtnShake(engine::Node* sender);
    void onBtnRate(engine::Node* sender);
    void onBtnRank(engine::Node* sender);

    // The rating flow started by the rate button asks here for its feedback and thanks forms.
    bool handleMessage(const Telegram& telegram) override;

    engine::Sprite* getSoundIcon() const { return soundIcon_; }
    engine::Sprite* getShakeIcon() const { return shakeIcon_; }

protected:
    void onKeyReleased(engine::KeyCode key) override;

private:
    void addPlayButton(const PlayButton& play, engine::Size visible);
    // Answers the button's icon. A button that does not click plays no sound of its own.
    engine::Sprite* addSmallButton(float x, const char* icon, void (HomeScene::*handler)(engine::Node*),
                                   bool clicks, engine::Size visible);

    // Children of their buttons, which the scene graph owns.
    engine::Sprite* soundIcon_ = nullptr;
    engine::Sprite* shakeIcon_ = nullptr;
};

} // namespace velmora
