// The rating prompt policy on a day the test chooses, over the real settings file: what is stored is
// read back from the file itself.
#include "TempDir.h"
#include "engine/platform/SettingsFileFormat.h"
#include "engine/platform/SettingsStore.h"
#include "shell/LocalDateClock.h"
#include "shell/UserData.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

// Answers whatever day the test has set.
class TestDayClock : public LocalDateClock {
public:
    // Keeps a reference, not a copy: assigning to the test's date moves the clock at once, without
    // installing a new one. The date must therefore outlive the clock.
    explicit TestDayClock(const CalendarDate& day) : day_(day) {}
    CalendarDate today() const override { return day_; }

private:
    const CalendarDate& day_;
};

// The five rating values as the settings file holds them (absent keys read as their defaults).
struct RatingState {
    bool rated = false;
    int lastRateStar = 0;
    std::string lastRateDate;
    int badRateInterval = 0;
    int cyclePlayCount = 0;
    // Compares all five values, so a step also fails when it changes one it should have left
    // alone.
    bool operator==(const RatingState&) const = default;
};

// Lets a failed comparison print both states in readable form.
std::ostream& operator<<(std::ostream& out, const RatingState& s) {
    return out << "rated " << s.rated << ", star " << s.lastRateStar << ", date \"" << s.lastRateDate
               << "\", interval " << s.badRateInterval << ", games " << s.cyclePlayCount;
}

// Gives the fallback both for a missing key and for a value of another type, so a wrongly typed
// entry reads as the default instead of making std::get throw.
template <typename T>
T storedAs(const engine::SettingsMap& values, const char* key, T fallback) {
    const auto found = values.find(key);
    if (found == values.end() || !std::holds_alternative<T>(found->second)) {
        return fallback;
    }
    return std::get<T>(found->second);
}

class RatingPolicyTest : public ::testing::Test {
protected:
    void TearDown() override {
        // UserData goes first, while the store it works on still has its backend and the fixture's
        // date, which the clock refers to, still exists.
        UserData::destroyInstance();
        engine::SettingsStore::getInstance().setBackend(nullptr);
    }

    // A new run of the game on the settings file of `dir`, on the test's day.
    UserData& restart(const TempDir& dir) {
        // The order makes this a true restart: the old instance is dropped, the store is opened on
        // the directory again, and only then is a new instance created, which has to take its
        // values from the file.
        UserData::destroyInstance();
        engine::SettingsStore::getInstance().openDirectory(dir.path());
        UserData& data = *UserData::getInstance();
        // Installed before the caller can ask the policy anything, so each question is answered
        // for the test's day.
        data.setDateClock(std::make_unique<TestDayClock>(today));
        return data;
    }

    static RatingState stored(const TempDir& dir) {
        // Decodes the file directly instead of asking the store, so a step passes only if its
        // change has really reached the disk.
        const engine::DecodedSettings file = engine::decodeSettings(readFile(dir / "settings.txt"));
        EXPECT_TRUE(file.intact);
        const engine::SettingsMap& values = file.values;
        // The values fill the struct by position, so this order must match the order of its
        // fields. The fallbacks equal the field defaults, which makes an untouched file equal a
        // default RatingState.
        return {storedAs<bool>(values, "rateGame", false), storedAs<std::int32_t>(values, "lastRateStar", 0),
                storedAs<std::string>(values, "lastRateDate", ""),
                storedAs<std::int32_t>(values, "badRateInterval", 0),
                storedAs<std::int32_t>(values, "cyclePlayCount", 0)};
    }

    // The clock refers to this date, so changing it changes the day for the running UserData.
    CalendarDate today;
};

enum class Do {
    Rate,    // rateGame(a)
    Dismiss, // cancelRate()
    NewGame, // addCyclePlayCount(), `a` times
    Ask,     // needShowRate(a, b) must answer `shown`
    Restart, // a new run of the game on the same file
};

struct Step {
    CalendarDate day;
    Do action;
    // The meaning depends on the action: the stars for Rate, the number of games for NewGame and
    // the best score so far for Ask, where `b` is the final score.
    int a = 0;
    int b = 0;
    bool shown = false;
    // When empty, the file is not checked after this step.
    std::optional<RatingState> file; // what the file holds after the step
};

struct Case {
    const char* name;
    // Goes into the store before UserData exists, so a case can begin from states the game would
    // not write itself, such as a damaged date.
    std::vector<std::pair<const char*, engine::SettingValue>> seed; // written to the file first
    std::vector<Step> steps;
};

constexpr CalendarDate day(int year, int month, int dayOfMonth) {
    return {year, month, dayOfMonth};
}

// Rating, dismissing and counting games all require an expected file state. For `ask` below it is
// optional and is given where the question itself may rewrite the stored date.
Step rate(CalendarDate on, int stars, RatingState file) {
    return {on, Do::Rate, stars, 0, false, file};
}
Step dismiss(CalendarDate on, RatingState file) {
    return {on, Do::Dismiss, 0, 0, false, file};
}
Step newGames(CalendarDate on, int count, RatingState file) {
    return {on, Do::NewGame, count, 0, false, file};
}
Step ask(CalendarDate on, int bestScore, int finalScore, bool shown, std::optional<RatingState> file = {}) {
    return {on, Do::Ask, bestScore, finalScore, shown, file};
}
Step restartOn(CalendarDate on) {
    return {on, Do::Restart, 0, 0, false, std::nullopt};
}

// The day count from 1 March 2024 to these days.
constexpr CalendarDate kMar1 = day(2024, 3, 1);
// Nine days after 1 March, the last day on which a five-star answer still blocks the prompt. The
// next constant is day ten, when the wait is over.
constexpr CalendarDate kMar10 = day(2024, 3, 10);
constexpr CalendarDate kMar11 = day(2024, 3, 11);

// Before any answer, and again ten days after five stars, the prompt needs a final score above
// both the old best and 1000: with a best of 500, 1001 shows it and 1000 does not, and 1200
// against 1500 is no record. After a dismissal or a low rating, five counted games are enough once
// the wait is over. Games count only from the day the wait ends: with a wait of 7 from 1 March, a
// game on 7 March is ignored and one on 8 March counts. The count stops at 5.
const std::vector<Case>& policyCases() {
    // Each dismissal moves the wait one step along 1, 2, 3, 5, 7 and resets the game count. A
    // four-star rating does the same, from 3 to 5, while five stars leave the wait as it is. A
    // stored date in the future is replaced by today when the prompt is asked for: 20 June seen on
    // 10 June becomes 10 June, so a wait of 3 ends on 13 June. In the same way, a five-star answer
    // moved back to 30 December blocks the prompt on 8 January, day nine, and allows it on 9
    // January.
    static const std::vector<Case> cases = {
        {"never answered: only a new record above 1000, never five games alone",
         {},
         {
             ask(kMar1, 500, 1001, true),
             ask(kMar1, 500, 1000, false),
             ask(kMar1, 1500, 1200, false),
             newGames(kMar1, 7, RatingState{false, 0, "", 0, 5}),
             ask(kMar1, 500, 600, false),
         }},
        {"five stars on 1 March: nothing up to 10 March, then only a new record above 1000",
         {},
         {
             rate(kMar1, 5, RatingState{true, 5, "2024-3-1", 0, 0}),
             newGames(kMar10, 5, RatingState{true, 5, "2024-3-1", 0, 0}),
             ask(kMar10, 500, 5000, false),
             restartOn(kMar10),
             newGames(kMar11, 6, RatingState{true, 5, "2024-3-1", 0, 5}),
             ask(kMar11, 500, 900, false),
             ask(kMar11, 2000, 1500, false),
             ask(kMar11, 500, 1001, true),
         }},
        {"a dismissal on day 0: nothing counted that day, five counted games show it without a record",
         {},
         {
             dismiss(day(2024, 5, 10), RatingState{false, 0, "2024-5-10", 1, 0}),
             newGames(day(2024, 5, 10), 3, RatingState{false, 0, "2024-5-10", 1, 0}),
             ask(day(2024, 5, 10), 500, 1001, false),
             restartOn(day(2024, 5, 10)),
             newGames(day(2024, 5, 11), 4, RatingState{false, 0, "2024-5-10", 1, 4}),
             ask(day(2024, 5, 11), 0, 0, false),
             newGames(day(2024, 5, 11), 1, RatingState{false, 0, "2024-5-10", 1, 5}),
             ask(day(2024, 5, 11), 0, 0, true),
             ask(day(2024, 5, 11), 800, 10, true),
         }},
        {"successive dismissals wait 1, 2, 3, 5, 7, 7 days",
         {},
         {
             dismiss(kMar1, RatingState{false, 0, "2024-3-1", 1, 0}),
             dismiss(kMar1, RatingState{false, 0, "2024-3-1", 2, 0}),
             dismiss(kMar1, RatingState{false, 0, "2024-3-1", 3, 0}),
             restartOn(kMar1),
             dismiss(kMar1, RatingState{false, 0, "2024-3-1", 5, 0}),
             dismiss(kMar1, RatingState{false, 0, "2024-3-1", 7, 0}),
             dismiss(kMar1, RatingState{false, 0, "2024-3-1", 7, 0}),
             newGames(day(2024, 3, 7), 1, RatingState{false, 0, "2024-3-1", 7, 0}),
             newGames(day(2024, 3, 8), 1, RatingState{false, 0, "2024-3-1", 7, 1}),
         }},
        {"a 4-star rating after waits of 3 waits 5; a later 5-star rating never shortens it",
         {{"badRateInterval", 3}, {"lastRateStar", 0}, {"lastRateDate", std::string("2024-2-20")}},
         {
             newGames(kMar1, 2, RatingState{false, 0, "2024-2-20", 3, 2}),
             rate(kMar1, 4, RatingState{true, 4, "2024-3-1", 5, 0}),
             newGames(day(2024, 3, 5), 1, RatingState{true, 4, "2024-3-1", 5, 0}),
             newGames(day(2024, 3, 6), 1, RatingState{true, 4, "2024-3-1", 5, 1}),
             rate(day(2024, 3, 6), 5, RatingState{true, 5, "2024-3-6", 5, 0}),
         }},
        // A damaged date would otherwise keep the prompt away for good: it is only rewritten by an
        // answer, and an answer needs the prompt.
        {"a stored date that is not three numbers counts as answered long ago",
         {{"lastRateDate", std::string("20240301")}, {"lastRateStar", 2}, {"badRateInterval", 7}},
         {
             newGames(kMar1, 5, RatingState{false, 2, "20240301", 7, 5}),
             ask(kMar1, 0, 0, true),
             rate(kMar1, 3, RatingState{true, 3, "2024-3-1", 7, 0}),
             ask(kMar1, 500, 1001, false),
         }},
        {"a stored date later than today restarts the wait from today",
         {{"lastRateDate", std::string("2024-6-20")}, {"lastRateStar", 0}, {"badRateInterval", 3}},
         {
             ask(day(2024, 6, 10), 500, 1001, false, RatingState{false, 0, "2024-6-10", 3, 0}),
             newGames(day(2024, 6, 12), 5, RatingState{false, 0, "2024-6-10", 3, 0}),
             newGames(day(2024, 6, 13), 5, RatingState{false, 0, "2024-6-10", 3, 5}),
             ask(day(2024, 6, 13), 0, 0, true),
         }},
        {"a five-star answer dated next year, after the clock went back, waits ten days from today",
         {{"lastRateDate", std::string("2025-1-5")}, {"lastRateStar", 5}, {"rateGame", true}},
         {
             ask(day(2024, 12, 30), 500, 5000, false, RatingState{true, 5, "2024-12-30", 0, 0}),
             ask(day(2025, 1, 8), 500, 5000, false),
             ask(day(2025, 1, 9), 500, 5000, true, RatingState{true, 5, "2024-12-30", 0, 0}),
         }},
    };
    return cases;
}

TEST_F(RatingPolicyTest, EdgeCasesOnTheChosenDayAsTheSettingsFileHoldsThem) {
    for (const Case& c : policyCases()) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each case, so no stored answer carries over to the next one.
        TempDir dir;
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.openDirectory(dir.path());
        for (const auto& [key, value] : c.seed) {
            store.backend().write(key, value);
        }
        // The seed has to be in the file before restart opens the directory again and UserData
        // reads it.
        store.flush();
        // Set before the restart, so that the new clock starts on the day of the first step and
        // not on one left by the case before.
        today = c.steps.front().day;
        // A pointer and not a reference, because a Restart step destroys this instance and puts a
        // new one in its place.
        UserData* data = &restart(dir);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            // The installed clock sees the new day through its reference, so days pass here
            // without a restart.
            today = step.day;
            switch (step.action) {
            case Do::Rate:
                data->rateGame(step.a);
                break;
            case Do::Dismiss:
                data->cancelRate();
                break;
            case Do::NewGame:
                // One call for each finished game, so the cap is reached through single steps:
                // seven calls from 0 must stop at 5.
                for (int game = 0; game < step.a; ++game) {
                    data->addCyclePlayCount();
                }
                break;
            case Do::Ask:
                EXPECT_EQ(data->needShowRate(step.a, step.b), step.shown);
                break;
            case Do::Restart:
                data = &restart(dir);
                break;
            }
            if (step.file) {
                EXPECT_EQ(stored(dir), *step.file);
            }
        }
        // Ends the instance while its directory still exists, as `dir` goes out of scope right
        // after this.
        UserData::destroyInstance();
    }
}

// `days` is positive when the stored date is in the past and negative when it is ahead of today.
// Text that is not a real date gives the unreadable constant instead.
struct DeltaCase {
    const char* stored;
    CalendarDate today;
    int days;
};

TEST_F(RatingPolicyTest, DaysFromAStoredDateToToday) {
    constexpr int kUnreadable = UserData::kUnreadableDateDays;
    // The leap years carry the weight here. From 28 February to 1 March is 2 days in 2024 and 2000
    // but 1 day in 2023 and 1900, since a century year is leap only when divisible by 400. From 1
    // March 2020 to 1 March 2024 is 4 * 365 + 1 = 1461. From the end of 1999 to the start of 2101
    // is 1 + 101 * 365 + 25 leap days = 36891.
    const DeltaCase cases[] = {
        {"2024-3-7", day(2024, 3, 7), 0},
        {"2023-12-31", day(2024, 1, 1), 1},
        {"2024-2-28", day(2024, 3, 1), 2},
        {"2000-2-28", day(2000, 3, 1), 2},
        {"2023-2-28", day(2023, 3, 1), 1},
        {"1900-2-28", day(1900, 3, 1), 1},
        {"2020-3-1", day(2024, 3, 1), 1461},
        {"1999-12-31", day(2101, 1, 1), 36891},
        // Leading zeros are still the same numbers.
        {"2024-03-07", day(2024, 3, 8), 1},
        // Later than today: how many days ahead, whichever the year.
        {"2024-3-8", day(2024, 3, 7), -1},
        {"2025-1-1", day(2024, 12, 31), -1},
        {"2026-1-1", day(2024, 1, 1), -731},
        // Not three numbers, or not a real day.
        {"", day(2024, 3, 7), kUnreadable},
        {"20240307", day(2024, 3, 7), kUnreadable},
        {"2024-3", day(2024, 3, 7), kUnreadable},
        {"2024-3-7-1", day(2024, 3, 7), kUnreadable},
        {"2024--7", day(2024, 3, 7), kUnreadable},
        {"-2024-3-7", day(2024, 3, 7), kUnreadable},
        {"2024-x-7", day(2024, 3, 7), kUnreadable},
        {"2024-3-7 ", day(2024, 3, 7), kUnreadable},
        {"2024-13-1", day(2024, 3, 7), kUnreadable},
        {"2024-0-1", day(2024, 3, 7), kUnreadable},
        {"2023-2-29", day(2024, 3, 7), kUnreadable},
        {"2024-4-31", day(2024, 3, 7), kUnreadable},
        {"99999999999-1-1", day(2024, 3, 7), kUnreadable},
    };
    TempDir dir;
    UserData& data = restart(dir);
    for (const DeltaCase& c : cases) {
        SCOPED_TRACE(c.stored);
        // One UserData serves all the cases, as only the day behind its clock changes.
        today = c.today;
        EXPECT_EQ(data.getDeltaDays(c.stored), c.days);
    }
    today = day(2024, 3, 7);
    // Month and day are written without leading zeros, the same form as the stored dates, and
    // getDeltaDays accepts it.
    EXPECT_EQ(data.getCurDateStr(), "2024-3-7");
}

} // namespace
} // namespace velmora
