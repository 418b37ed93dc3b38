#pragma once

#include "engine/scene/OutsideInput.h"
#include "engine/sdl/SdlWindow.h"

#include <functional>
#include <memory>

namespace engine {

class Application;
class Renderer;

// The desktop platform: opens the window, launches the application in it and runs the
// director's frames at the application's frame interval until the game ends or the window is
// closed. While the frame loop is stopped (the application is in the background) it sleeps in
// the event queue instead of spinning. With input hooks (a recording or a replay) every frame is
// exactly one frame interval long, however long it really took, and runs while stopped too, so
// that frame numbers count the same on every machine.
class SdlPlatform {
public:
    // Made once the GL context is current; null keeps the director without a renderer.
    using RendererFactory = std::function<std::unique_ptr<Renderer>()>;

    struct Options {
        WindowConfig window;
        RendererFactory makeRenderer;
        InputHooks input;
        // Called after each drawn frame is on screen (its buffers swapped), on the main thread.
        std::function<void()> frameShown;
    };

    // Takes the application and destroys it when the loop ends, after the running scene and
    // before the director. Answers the process exit status: 0 after a normal end, 1 when the
    // window cannot be opened or the application refuses to launch.
    static int run(std::unique_ptr<Application> application, Options options);
};

} // namespace engine
