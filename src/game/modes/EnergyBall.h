#pragma once

#include "engine/base/RefPtr.h"
#include "engine/draw/Label.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Node.h"

namespace velmora {

class SimpleButton;

// The Arcade control beside the tray. Stars from cleared blocks charge it, six stars a charge; the
// fill climbs a point a frame towards the stars held, the glow turns from one full charge on and a
// counter shows the charges above one. Pressed while it glows it switches rotation mode on
// (MSG_ROTATE_ON), pressed again off (MSG_ROTATE_OFF); the scene spends a charge when a piece is
// placed in rotation mode. A pointing finger (the tip) says that a turned piece would save the game.
class EnergyBall : public engine::Node {
public:
    static constexpr int kStarsPerCharge = 6;
    static constexpr int kGlowPictures = 9;
    // The glow shows each picture this many frames.
    static constexpr int kFramesPerGlowPicture = 5;
    static constexpr const char* kGlowFrameFormat = "rotate_effect_%d.png";

    static engine::RefPtr<EnergyBall> create();
    bool init() override;

    // The stars of a resumed game, shown at once without a climb.
    void initStarCount(int count);
    // One star has arrived: the fill starts to climb and a star sound plays.
    void onCollectStar();
    bool canUse() const { return starCount_ >= kStarsPerCharge; }
    // A charge was spent: rotation mode ends and the fill drops at once.
    void afterUsing();
    void reset();
    void showTip();
    void hideTip();
    void onBtnUse(engine::Node* sender);

    void update(float dt) override;

    // The part of one charge the bar shows for a fill: above 100 it starts again from the bottom, a
    // whole number of charges shows full.
    static float barPercent(float fill);

    int getStarCount() const { return starCount_; }
    float getShownPercent() const { return shownPercent_; }
    float getTargetPercent() const { return targetPercent_; }
    bool isRotateMode() const { return isRotateMode_; }
    int getEffectFrame() const { return effectFrame_; }
    SimpleButton* getUseButton() const { return useButton_.get(); }
    engine::ProgressBar* getProgressBar() const { return progressBar_.get(); }
    engine::Sprite* getCountBg() const { return countBg_.get(); }
    engine::Label* getCountLabel() const { return countLabel_.get(); }
    engine::Sprite* getEffectSprite() const { return effectSprite_.get(); }
    engine::Sprite* getTipFinger() const { return tipFinger_.get(); }

private:
    static float percentOf(int stars);
    // Stars held and fill shown at once, the climb skipped.
    void showStarsAtOnce(int count);
    void showCharges();
    void showFill();
    void advanceGlow();
    bool isGlowing() const { return shownPercent_ >= 100; }

    int starCount_ = 0;
    float shownPercent_ = 0;
    float targetPercent_ = 0;
    engine::RefPtr<engine::ProgressBar> progressBar_;
    engine::RefPtr<engine::Sprite> countBg_;
    engine::RefPtr<engine::Label> countLabel_;
    engine::RefPtr<engine::Sprite> effectSprite_;
    int effectTick_ = 0;
    int effectFrame_ = 0;
    bool isRotateMode_ = false;
    engine::RefPtr<engine::Sprite> tipFinger_;
    engine::RefPtr<SimpleButton> useButton_;
};

} // namespace velmora
