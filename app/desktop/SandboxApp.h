#pragma once

#include "engine/scene/Application.h"

namespace velmora::desktop {

// Launches like the game will (design size from the frame, 1/60 s frames, the five atlases, the
// shape catalogue, the sounds) and shows the sandbox scene. With autoplay a scripted finger plays.
class SandboxApp : public engine::Application {
public:
    explicit SandboxApp(bool autoplay);
    ~SandboxApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    bool autoplay_;
};

} // namespace velmora::desktop
