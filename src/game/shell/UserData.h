#pragma once

#include "shell/GameSave.h"
#include "shell/WaitingType.h"

#include <cstdint>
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

private:
    UserData();
    void loadAll();
    void writeBool(const char* key, bool value);
    void writeInt(const char* key, std::int32_t value);
    void writeString(const char* key, const std::string& value);
    void takeBestScore(const char* key, std::int32_t& best, int score);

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
};

} // namespace velmora
