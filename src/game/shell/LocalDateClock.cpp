#include "shell/LocalDateClock.h"

#include <ctime>

namespace velmora {

CalendarDate LocalDateClock::today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local)) {
        // Only a clock beyond what the C library can express gets here; any fixed day keeps the
        // waiting periods finite.
        return {1970, 1, 1};
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace velmora
