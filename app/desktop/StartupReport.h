#pragma once

#include "FrameStartHook.h"

#include <chrono>
#include <memory>
#include <ostream>

namespace velmora::desktop {

// Measures how long the start takes: when a frame begins with a scene other than the loading scene
// on screen, the frame before it has shown that scene. It writes the moment (Unix time, so that a
// launcher can subtract its own start) and the time since it was made, then ends the game.
class StartupReport {
public:
    explicit StartupReport(std::ostream& out);

private:
    void check();

    std::ostream& out_;
    const std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
    bool reported_ = false;
    FrameStartHook hook_{[this] { check(); }};
};

} // namespace velmora::desktop
