#pragma once

namespace velmora {

// A day of the calendar: month 1 to 12, day of the month from 1.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CalendarDate&) const = default;
};

// What day it is on the device: the local calendar date. The rating policy asks it each time it needs
// today, so a test can hand UserData one that answers the day of its choosing.
class LocalDateClock {
public:
    virtual ~LocalDateClock() = default;
    virtual CalendarDate today() const;
};

} // namespace velmora
