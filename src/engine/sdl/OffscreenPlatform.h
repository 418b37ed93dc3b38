#pragma once

#include "engine/base/Math.h"
#include "engine/scene/OutsideInput.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Application;

// Runs an application with no window and no display server: the GL renderer draws into an EGL
// surfaceless framebuffer, frames are exactly 1/60 s, pictures loading in the background are
// ready by the next frame, and the last frame can be saved as PNG. Input can come only from a
// script (input hooks).
class OffscreenPlatform {
public:
    struct Options {
        std::string title;
        Size frameSize{450, 800};
        int frames = 60;
        std::filesystem::path screenshot; // empty: none
        // Without drawing there is no GL context at all: frames go to the null renderer and no
        // screenshot can be taken (a robot player's runs).
        bool draw = true;
        // Without drawing: the pictures stay loaded for the next run in this process, which then
        // finds them at once (in the frame after it asks, as a fresh load offscreen would).
        bool keepTextures = false;
        // With a feed the run lasts until the feed is finished, or `frames` at most.
        InputHooks input;
    };

    // Takes the application and destroys it at the end, like the windowed platform. Answers the
    // process exit status: 0, or 1 when no GL context can be had, the application refuses to
    // launch or the screenshot cannot be written.
    static int run(std::unique_ptr<Application> application, const Options& options);
};

} // namespace engine
