#pragma once

#include <chrono>
#include <ostream>

namespace velmora::desktop {

// Measures how long the start takes: told of every frame once it is on screen, it reports the first
// one that shows a scene other than the loading scene. It writes the moment (Unix time, so that a
// launcher can subtract its own start) and the time since it was made, then ends the game.
class StartupReport {
public:
    explicit StartupReport(std::ostream& out) : out_(out) {}

    void frameShown();

private:
    std::ostream& out_;
    const std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
    bool reported_ = false;
};

} // namespace velmora::desktop
