// The rating prompt policy of UserData: how answers are recorded, how long the game waits after one,
// and which games count towards the next prompt.
#include "core/CommonUtils.h"
#include "shell/UserData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace velmora {

namespace {

constexpr int kTopStars = 5;
constexpr int kDaysAfterTopStars = 10;
constexpr int kPromptAfterGames = 5;
constexpr int kRecordAbove = 1000;
constexpr int kLongestInterval = 7;

// The waiting period after the next answer below five stars: 1, 2, 3, 5, 7, 7, ... days.
int nextBadRateInterval(int current) {
    if (current <= 0) {
        return 1;
    }
    // A stored 1 becomes 2 and a stored 2 becomes 3; the sequence then skips 4, so 3 goes straight
    // to 5.
    if (current <= 2) {
        return current + 1;
    }
    if (current <= 4) {
        return 5;
    }
    // 5 and 6 become 7, and 7 stays. A stored value above 7 is kept, because the wait must not get
    // shorter after another low answer.
    return std::max(current, kLongestInterval);
}

int daysInMonth(int year, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table unchecked, so callers must pass 1 to 12.
    return month == 2 && UserData::isLeap(year) ? 29 : kLengths[month - 1];
}

// Days from the start of year 0 to the start of `year` (year >= 0), by the Gregorian rule.
std::int64_t daysBeforeYear(std::int64_t year) {
    const std::int64_t past = year - 1;
    // The leap days of the years 0 to `past` are added, the final 1 being year 0 itself. For 2001
    // that is 500 - 20 + 5 + 1 = 486. The 64-bit type matters because 365 times a large int year
    // would overflow an int.
    return 365 * year + (year > 0 ? past / 4 - past / 100 + past / 400 + 1 : 0);
}

// A whole field of decimal digits that fits an int; no sign, no spaces.
bool readNumber(const std::string& text, int& number) {
    // The empty test is needed because all_of is true for an empty range. The digit test rejects a
    // minus sign, which from_chars would accept.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

void UserData::rateGame(int stars) {
    if (!rated_) {
        markRated();
    }
    setLastRateStar(stars);
    setLastRateDate(getCurDateStr());
    clearCyclePlayCount();
    // Five stars leave the stored interval alone, since isDateSatisfy then uses the ten-day wait;
    // a later lower answer carries on from where the sequence stood.
    if (stars < kTopStars) {
        updateBadRateInterval();
    }
}

void UserData::cancelRate() {
    // Zero replaces an earlier five-star answer, so the wait is measured by the interval again.
    setLastRateStar(0);
    setLastRateDate(getCurDateStr());
    clearCyclePlayCount();
    updateBadRateInterval();
}

bool UserData::needShowRate(int bestScore, int curScore) {
    // This is not a pure query: the check may rewrite a last answer dated in the future.
    if (!isDateSatisfy()) {
        return false;
    }
    if (curScore > bestScore && curScore > kRecordAbove) {
        return true;
    }
    if (lastRateStar_ == kTopStars) {
        return false;
    }
    // With no answer recorded yet, the count alone never prompts; only a record does.
    return cyclePlayCount_ >= kPromptAfterGames && !lastRateDate_.empty();
}

void UserData::addCyclePlayCount() {
    if (isDateSatisfy() && cyclePlayCount_ < kPromptAfterGames) {
        setCyclePlayCount(cyclePlayCount_ + 1);
    }
}

bool UserData::isDateSatisfy() {
    if (lastRateDate_.empty()) {
        return true;
    }
    int days = getDeltaDays(lastRateDate_);
    if (days < 0) {
        setLastRateDate(getCurDateStr());
        days = 0;
    }
    if (lastRateStar_ == kTopStars) {
        return days >= kDaysAfterTopStars;
    }
    return days >= badRateInterval_;
}

void UserData::updateBadRateInterval() {
    const int next = nextBadRateInterval(badRateInterval_);
    // The setter writes on every call, so the write is skipped once the interval has settled at 7.
    if (next != badRateInterval_) {
        setBadRateInterval(next);
    }
}

int UserData::getDeltaDays(const std::string& date) const {
    int year = 0;
    int month = 0;
    int day = 0;
    if (!getDateFromStr(date, year, month, day)) {
        return kUnreadableDateDays;
    }
    int curYear = 0;
    int curMonth = 0;
    int curDay = 0;
    getCurDate(curYear, curMonth, curDay);
    // From 2023-12-31 to 2024-1-1 the year starts differ by 365 and the days in the year are 365
    // and 1, which gives 365 + 1 - 365 = 1.
    const std::int64_t days = daysBeforeYear(curYear) + dayInYear(curYear, curMonth, curDay) -
                              daysBeforeYear(year) - dayInYear(year, month, day);
    return static_cast<int>(std::clamp<std::int64_t>(days, -kUnreadableDateDays, kUnreadableDateDays));
}

bool UserData::isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int UserData::dayInYear(int year, int month, int day) {
    int days = day;
    // Capping at 13 keeps the month passed to daysInMonth within 1 to 12. For 2024-3-1 the loop
    // adds 31 and 29, giving 61.
    for (int before = 1; before < std::min(month, 13); ++before) {
        days += daysInMonth(year, before);
    }
    return days;
}

bool UserData::getDateFromStr(const std::string& date, int& year, int& month, int& day) {
    std::string text = date;
    std::vector<std::string> parts;
    CommonUtils::split(text, "-", parts);
    int numbers[3] = {};
    if (parts.size() != 3 || !readNumber(parts[0], numbers[0]) || !readNumber(parts[1], numbers[1]) ||
        !readNumber(parts[2], numbers[2])) {
        return false;
    }
    // The month is tested before daysInMonth reads its table. 2023-2-29 fails here, 2024-2-29
    // passes.
    if (numbers[1] < 1 || numbers[1] > 12 || numbers[2] < 1 ||
        numbers[2] > daysInMonth(numbers[0], numbers[1])) {
        return false;
    }
    year = numbers[0];
    month = numbers[1];
    day = numbers[2];
    return true;
}

void UserData::getCurDate(int& year, int& month, int& day) const {
    const CalendarDate today = clock_->today();
    year = today.year;
    month = today.month;
    day = today.day;
}

std::string UserData::getDateStr(int year, int month, int day) {
    // Three ints of up to 11 characters, two hyphens and the terminator need 36.
    char text[40];
    std::snprintf(text, sizeof text, "%d-%d-%d", year, month, day);
    return text;
}

std::string UserData::getCurDateStr() const {
    int year = 0;
    int month = 0;
    int day = 0;
    getCurDate(year, month, day);
    return getDateStr(year, month, day);
}

void UserData::setDateClock(std::unique_ptr<LocalDateClock> clock) {
    // The clock is never left null, so getCurDate can use it unchecked.
    clock_ = clock ? std::move(clock) : std::make_unique<LocalDateClock>();
}

} // namespace velmora
