#pragma once

#include "engine/scene/Scene.h"
#include "shell/NextSceneFactory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class ProgressBar;
class Texture2D;
} // namespace engine

namespace velmora {

// The first scene: a progress bar while the five sprite atlases load, then the catalogue, the
// sounds and the ads are prepared on timers, and one second after the last atlas the scene hands
// over to the home scene (or to the scene of a factory set to go past the menu).
class LoadingScene : public engine::Scene {
public:
    struct Atlas {
        std::string_view texture;
        std::string_view frameList;
    };
    static constexpr std::array<Atlas, 5> kAtlases = {{
        {"Textures/common-0.png", "Textures/common-0.plist"},
        {"Textures/common-1.png", "Textures/common-1.plist"},
        {"Textures/game-0.png", "Textures/game-0.plist"},
        {"Textures/game-1.png", "Textures/game-1.plist"},
        {"Textures/game-2.png", "Textures/game-2.plist"},
    }};

    static constexpr float kShapeDelay = 0.1f;
    static constexpr float kAudioDelay = 0.2f;
    static constexpr float kAdDelay = 0.5f;
    static constexpr float kHandOverDelay = 1.0f;

    LoadingScene();
    ~LoadingScene() override;

    // Starts decoding the scene's own pictures and the five atlases in the background, so that they
    // are ready, or nearly, when the scene asks for them.
    static void prefetchPictures();

    bool init() override;
    void onEnter() override;

    // Instead of the home scene; an empty factory means the home scene.
    void setNextSceneFactory(NextSceneFactory factory) { nextScene_ = std::move(factory); }

    // Completion of one texture load; the texture itself is not looked at.
    void loadingCallBack(engine::Texture2D* texture);
    void loadShape(float);
    void loadAudio(float);
    void loadAd(float);
    void enterHomeScene(float);

    std::int32_t getLoadedCount() const { return loadedCount_; }
    std::int32_t getTotalCount() const { return totalCount_; }
    engine::ProgressBar* getProgressBar() const { return progressBar_; }

private:
    void addProgress(engine::Size visible);
    void requestTextures();
    void registerFrameLists();
    void startTimers();

    std::int32_t loadedCount_ = 0;
    std::int32_t totalCount_ = 0;
    engine::ProgressBar* progressBar_ = nullptr;
    NextSceneFactory nextScene_;
    bool texturesRequested_ = false;
    // Load completions may outlive the scene; they check this first.
    std::shared_ptr<bool> alive_;
};

} // namespace velmora
