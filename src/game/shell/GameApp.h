#pragma once

#include "engine/scene/Application.h"
#include "shell/NextSceneFactory.h"

#include <optional>

namespace velmora {

// The game's application object: created by the platform when the process starts, it launches the
// loading scene, pauses the game when it is sent to the background, and tears down the game's
// services when it is destroyed.
class GameApp : public engine::Application {
public:
    // Seeds the C library's generator with `seed`, or with the current time in seconds.
    explicit GameApp(std::optional<unsigned> seed = std::nullopt);
    ~GameApp() override;

    void applicationWillLaunch() override;
    void initSurfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // A scene for the loading scene to hand over to instead of the home scene. Set before launch.
    void setNextSceneFactory(NextSceneFactory factory) { nextScene_ = std::move(factory); }

private:
    NextSceneFactory nextScene_;
};

} // namespace velmora
