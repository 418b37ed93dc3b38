/*
 * Formats time points as text by way of the C library's calendar fields: UTC with milliseconds for
 * timestamps, the local calendar for dates.
 */
#include "WallClock.h"

#include <ctime>

namespace velmora::desktop {

namespace {

std::string formatTime(const std::tm& parts, const char* format) {
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, format, &parts);
    // strftime returns 0 when the text does not fit the buffer, and the result is then an empty
    // string.
    return std::string(text, length);
}

} // namespace

std::string utcTimestamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
    if (millis < 0) {
        millis += 1000;
    }
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::string fraction = std::to_string(millis);
    // Pads to three digits, so 5 becomes "005". A value from 0 to 999 has at most three digits,
    // which keeps the subtraction from wrapping below zero.
    fraction.insert(0, 3 - fraction.size(), '0');
    return formatTime(parts, "%Y-%m-%dT%H:%M:%S") + "." + fraction + "Z";
}

std::string localDate(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return formatTime(parts, "%Y-%m-%d");
}

} // namespace velmora::desktop
