#pragma once

#include "engine/base/Math.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Application;

// Runs an application with no window and no display server: the GL renderer draws into an EGL
// surfaceless framebuffer, frames are exactly 1/60 s, pictures loading in the background are
// ready by the next frame, and the last frame can be saved as PNG.
class OffscreenPlatform {
public:
    struct Options {
        std::string title;
        Size frameSize{450, 800};
        int frames = 60;
        std::filesystem::path screenshot; // empty: none
    };

    // Takes the application and destroys it at the end, like the windowed platform. Answers the
    // process exit status: 0, or 1 when no GL context can be had, the application refuses to
    // launch or the screenshot cannot be written.
    static int run(std::unique_ptr<Application> application, const Options& options);
};

} // namespace engine
