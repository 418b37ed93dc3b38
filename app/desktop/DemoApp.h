#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Application.h"

namespace velmora::desktop {

// Stands in for the game until its scenes exist: it launches like the game does (design size
// from the frame, 1/60 s frames, background stops the loop and pauses sounds) and shows the demo
// scene.
class DemoApp : public engine::Application {
public:
    DemoApp();
    ~DemoApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design size that keeps a 720 x 1280 area and has the frame's aspect ratio.
    static engine::Size designSizeFor(engine::Size frameSize);
};

} // namespace velmora::desktop
