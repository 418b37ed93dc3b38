#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Application;

// The browser platform: makes a WebGL 1 context on the page's canvas (stencil on), launches the
// application in it and runs the director's frames on the browser's animation frames at the
// application's frame interval. The page keeps running after `run` returns; when the game ends
// the application is finished and `onEnded` is called.
class WebPlatform {
public:
    struct Options {
        std::string title;
        std::string canvasSelector = "#canvas";
        // Called once the game has ended and been torn down.
        std::function<void()> onEnded;
        // Called after each frame with the milliseconds the frame's work took.
        std::function<void(double)> onFrameTimed;
    };

    // False when there is no WebGL or the application refuses to launch (`onEnded` is not called).
    static bool run(std::unique_ptr<Application> application, Options options);
};

} // namespace engine
