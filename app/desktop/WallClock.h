#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace velmora::desktop {

// What the host stamps its records with; tests give a fixed one.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

inline std::chrono::system_clock::time_point systemNow() {
    return std::chrono::system_clock::now();
}

// "2025-03-01T09:30:05.250Z"
std::string utcTimestamp(std::chrono::system_clock::time_point time);
// "2025-03-01", in the local calendar.
std::string localDate(std::chrono::system_clock::time_point time);

} // namespace velmora::desktop
