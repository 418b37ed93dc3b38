#pragma once

#include "shell/GameSave.h"
#include "shell/LocalDateClock.h"
#include "shell/WaitingType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class SettingsStore;
}

namespace velmora {

// Everything the game keeps between runs, mirrored in memory and written straight through to the
// settings store: each change is written and flushed before the setter returns, so a process killed
// at any moment keeps every change made before it. The in-memory values are authoritative; only
// `getCurVersionCode` reads the store again.
class UserData {
public:
    static constexpr int kDataVersion = 52;

    // The first call builds the instance and loads every key from the settings store.
    static UserData* getInstance();
    static void destroyInstance();

    virtual ~UserData() = default;
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // Not persisted: what the rewarded video being shown is for.
    virtual WaitingType getCurWaitingType() const { return curWaitingType_; }
    virtual void setCurWaitingType(WaitingType type) { curWaitingType_ = type; }

    int getCurVersionCode() const;
    void setCurVersionCode(int version);

    // The switch setters write only when the value changes.
    bool isSoundOn() const { return soundOn_; }
    void setSoundOn(bool on);
    bool isVibrateOn() const { return vibrateOn_; }
    void setVibrateOn(bool on);

    bool needClassicGuide() const { return classicGuideNeeded_; }
    bool needArcadeGuide() const { return arcadeGuideNeeded_; }
    bool needBombGuide() const { return bombGuideNeeded_; }
    // These write on every call.
    void completeClassicGuide();
    void completeArcadeGuide();
    void completeBombGuide();

    // A best score is taken only when strictly greater than the stored one.
    int getClassicBestScore() const { return classicBestScore_; }
    void setClassicBestScore(int score);
    int getArcadeBestScore() const { return arcadeBestScore_; }
    void setArcadeBestScore(int score);
    int getBombBestScore() const { return bombBestScore_; }
    void setBombBestScore(int score);

    // Saving and clearing write the mode's six keys (flag, score, revives, video bombs, board, tray)
    // in that order and flush once; clearing overwrites them with empty values, it deletes nothing.
    const GameSave& getClassicSave() const { return classicSave_; }
    void saveClassicMode(const GameSave& save);
    void clearClassicSave();
    const GameSave& getArcadeSave() const { return arcadeSave_; }
    void saveArcadeMode(const GameSave& save);
    void clearArcadeSave();
    const GameSave& getBombSave() const { return bombSave_; }
    void saveBombMode(const GameSave& save);
    void clearBombSave();

    int getArcadeStarCount() const { return arcadeStarCount_; }
    void setArcadeStarCount(int count);

    // The rating state; each setter writes on every call.
    bool hasRateGame() const { return rated_; }
    int getCyclePlayCount() const { return cyclePlayCount_; }
    void setCyclePlayCount(int count);
    void clearCyclePlayCount() { setCyclePlayCount(0); }
    int getBadRateInterval() const { return badRateInterval_; }
    void setBadRateInterval(int days);
    const std::string& getLastRateDate() const { return lastRateDate_; }
    void setLastRateDate(const std::string& date);
    int getLastRateStar() const { return lastRateStar_; }
    void setLastRateStar(int stars);

    // The rating prompt policy. An answer (a rating or a dismissal) restarts a waiting period from its
    // day: ten days after five stars, 1, 2, 3, 5, 7, 7, ... days after each lower answer. Once it is
    // over, new games are counted (up to 5); the prompt is due on a new record above 1000, or after
    // five counted games unless the last answer was five stars.
    void rateGame(int stars);
    void cancelRate();
    // `bestScore` is the best shown when the game began, `curScore` the final score.
    bool needShowRate(int bestScore, int curScore);
    // For a newly started game, not a resumed one.
    void addCyclePlayCount();
    // Whether the waiting period after the last answer is over. A last answer dated after today (the
    // device clock was set back) is moved to today, so the wait runs again from now: neither skipped
    // nor stretched until the clock catches up.
    bool isDateSatisfy();
    void updateBadRateInterval();
    // Days from `date` to today, negative when it lies after today. A date the game cannot read counts
    // as answered long ago: kUnreadableDateDays.
    int getDeltaDays(const std::string& date) const;
    static constexpr int kUnreadableDateDays = 1 << 30;

    // Dates are stored as "%d-%d-%d" (year, month, day), e.g. "2024-3-7".
    static bool isLeap(int year);
    // 1 for 1 January.
    static int dayInYear(int year, int month, int day);
    // False, and the numbers untouched, unless the text is three decimal numbers joined by '-' that
    // make a real day.
    static bool getDateFromStr(const std::string& date, int& year, int& month, int& day);
    void getCurDate(int& year, int& month, int& day) const;
    static std::string getDateStr(int year, int month, int day);
    std::string getCurDateStr() const;
    // Null goes back to the device's clock.
    void setDateClock(std::unique_ptr<LocalDateClock> clock);

private:
    UserData();
    void loadAll();
    void writeBool(const char* key, bool value);
    void writeInt(const char* key, std::int32_t value);
    void writeString(const char* key, const std::string& value);
    void takeBestScore(const char* key, std::int32_t& best, int score);
    void markRated();

    WaitingType curWaitingType_ = WAIT_NONE;
    engine::SettingsStore& store_;
    bool soundOn_ = true;
    bool vibrateOn_ = true;
    bool classicGuideNeeded_ = true;
    bool arcadeGuideNeeded_ = true;
    bool bombGuideNeeded_ = true;
    std::int32_t classicBestScore_ = 0;
    GameSave classicSave_;
    std::int32_t arcadeBestScore_ = 0;
    GameSave arcadeSave_;
    std::int32_t arcadeStarCount_ = 0;
    std::int32_t bombBestScore_ = 0;
    GameSave bombSave_;
    bool rated_ = false;
    std::int32_t cyclePlayCount_ = 0;
    std::int32_t badRateInterval_ = 0;
    std::string lastRateDate_;
    std::int32_t lastRateStar_ = 0;
    std::unique_ptr<LocalDateClock> clock_ = std::make_unique<LocalDateClock>();
};

} // namespace velmora
