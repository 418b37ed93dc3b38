#pragma once

#include "engine/scene/Director.h"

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
    ~StartupReport();
    StartupReport(const StartupReport&) = delete;
    StartupReport& operator=(const StartupReport&) = delete;

private:
    void check();

    std::ostream& out_;
    const std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
    std::weak_ptr<void> hookAlive_;
    engine::Director::HookId hookId_ = 0;
    bool reported_ = false;
};

} // namespace velmora::desktop
