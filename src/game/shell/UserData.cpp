/*
 * Holds the player's settings, guide flags, best scores, saved games and rating state in memory,
 * backed by the settings store. The first getInstance call creates the object, whose constructor
 * reads every value once. From then on a change goes to the field and straight to the store with a
 * flush, so there is no separate save step to remember. The version number is the exception: it
 * has no field and is read from the store each time.
 */
#include "shell/UserData.h"

#include "engine/platform/SettingsStore.h"

#include <memory>

namespace velmora {

namespace {

// These strings are the format of the player's stored data: after renaming one, the old value is
// no longer found and the default is read instead. Some differ from the names used in code, such
// as the arcade guide stored under "needShowSurvivalGuide".
constexpr const char* kVersionKey = "curVersionCode";
constexpr const char* kSoundKey = "sound";
constexpr const char* kVibrateKey = "isShakeOn";
constexpr const char* kClassicGuideKey = "needShowGuide";
constexpr const char* kArcadeGuideKey = "needShowSurvivalGuide";
constexpr const char* kBombGuideKey = "needShowBombGuide";
constexpr const char* kClassicBestKey = "bestScoreNum";
constexpr const char* kArcadeBestKey = "bestScoreStairNum";
constexpr const char* kArcadeStarKey = "lastArcadeStar";
constexpr const char* kBombBestKey = "bestScoreBombNum";
constexpr const char* kRatedKey = "rateGame";
constexpr const char* kCyclePlayCountKey = "cyclePlayCount";
constexpr const char* kBadRateIntervalKey = "badRateInterval";
constexpr const char* kLastRateDateKey = "lastRateDate";
constexpr const char* kLastRateStarKey = "lastRateStar";

// The six keys of one mode's saved game, in the order they are read and written.
struct SaveKeys {
    const char* hasSave;
    const char* score;
    const char* reviveCount;
    const char* videoBombCount;
    const char* boardInfo;
    const char* shapeInfo;
};

// The initialisers go by position and all have the same type, so a swapped pair would compile and
// silently mix up two values.
constexpr SaveKeys kClassicKeys{"lastClassicSave",           "lastClassicScore",     "lastClassicReviveCount",
                                "lastClassicVideoBombCount", "lastClassicBoardInfo", "lastClassicShapeInfo"};
constexpr SaveKeys kArcadeKeys{"lastArcadeSave",           "lastArcadeScore",     "lastArcadeReviveCount",
                               "lastArcadeVideoBombCount", "lastArcadeBoardInfo", "lastArcadeShapeInfo"};
constexpr SaveKeys kBombKeys{"lastBombSave",           "lastBombScore",     "lastBombReviveCount",
                             "lastBombVideoBombCount", "lastBombBoardInfo", "lastBombShapeInfo"};

// A key that was never written yields its default, so a mode without stored data loads as no save,
// zero counts and empty texts.
GameSave loadSave(const engine::SettingsStore& store, const SaveKeys& keys) {
    GameSave save;
    save.hasSave = store.getBool(keys.hasSave, false);
    save.score = store.getInt(keys.score, 0);
    save.reviveCount = store.getInt(keys.reviveCount, 0);
    save.videoBombCount = store.getInt(keys.videoBombCount, 0);
    save.boardInfo = store.getString(keys.boardInfo, "");
    save.shapeInfo = store.getString(keys.shapeInfo, "");
    return save;
}

// Sets all six values before the one flush, rather than flushing after each.
void writeSave(engine::SettingsStore& store, const SaveKeys& keys, const GameSave& save) {
    store.setBool(keys.hasSave, save.hasSave);
    store.setInt(keys.score, save.score);
    store.setInt(keys.reviveCount, save.reviveCount);
    store.setInt(keys.videoBombCount, save.videoBombCount);
    store.setString(keys.boardInfo, save.boardInfo);
    store.setString(keys.shapeInfo, save.shapeInfo);
    store.flush();
}

// The static is created on first use, so it does not depend on the order in which globals are
// initialised. Returning a reference lets getInstance and destroyInstance work on the same
// pointer.
std::unique_ptr<UserData>& instanceSlot() {
    static std::unique_ptr<UserData> instance;
    return instance;
}

} // namespace

UserData* UserData::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new UserData());
    }
    return slot.get();
}

// Pointers obtained earlier from getInstance become invalid. Stored values remain, and the next
// getInstance reads them into a new object.
void UserData::destroyInstance() {
    instanceSlot().reset();
}

UserData::UserData() : store_(engine::SettingsStore::getInstance()) {
    // A missing version reads as 0. On a mismatch just the number is rewritten; the player's other
    // values are left as they are and loaded below.
    if (store_.getInt(kVersionKey, 0) != kDataVersion) {
        store_.setInt(kVersionKey, kDataVersion);
        store_.flush();
    }
    loadAll();
}

// The defaults describe a first run: sound and vibration on, all three guides still to be shown,
// no scores, no saves and no rating.
void UserData::loadAll() {
    soundOn_ = store_.getBool(kSoundKey, true);
    vibrateOn_ = store_.getBool(kVibrateKey, true);
    classicGuideNeeded_ = store_.getBool(kClassicGuideKey, true);
    arcadeGuideNeeded_ = store_.getBool(kArcadeGuideKey, true);
    bombGuideNeeded_ = store_.getBool(kBombGuideKey, true);
    classicBestScore_ = store_.getInt(kClassicBestKey, 0);
    classicSave_ = loadSave(store_, kClassicKeys);
    arcadeBestScore_ = store_.getInt(kArcadeBestKey, 0);
    arcadeSave_ = loadSave(store_, kArcadeKeys);
    arcadeStarCount_ = store_.getInt(kArcadeStarKey, 0);
    bombBestScore_ = store_.getInt(kBombBestKey, 0);
    bombSave_ = loadSave(store_, kBombKeys);
    rated_ = store_.getBool(kRatedKey, false);
    cyclePlayCount_ = store_.getInt(kCyclePlayCountKey, 0);
    badRateInterval_ = store_.getInt(kBadRateIntervalKey, 0);
    lastRateDate_ = store_.getString(kLastRateDateKey, "");
    lastRateStar_ = store_.getInt(kLastRateStarKey, 0);
}

int UserData::getCurVersionCode() const {
    return store_.getInt(kVersionKey, 0);
}

// Lasts only until the next construction, which puts kDataVersion back if the stored number
// differs.
void UserData::setCurVersionCode(int version) {
    writeInt(kVersionKey, version);
}

void UserData::setSoundOn(bool on) {
    // An unchanged setting costs no write and no flush.
    if (on != soundOn_) {
        soundOn_ = on;
        writeBool(kSoundKey, on);
    }
}

void UserData::setVibrateOn(bool on) {
    if (on != vibrateOn_) {
        vibrateOn_ = on;
        writeBool(kVibrateKey, on);
    }
}

// The key records that the guide is still needed, so false means done. Nothing in this class sets
// it back to true; the arcade and bomb guides work alike.
void UserData::completeClassicGuide() {
    classicGuideNeeded_ = false;
    writeBool(kClassicGuideKey, false);
}

void UserData::completeArcadeGuide() {
    arcadeGuideNeeded_ = false;
    writeBool(kArcadeGuideKey, false);
}

void UserData::completeBombGuide() {
    bombGuideNeeded_ = false;
    writeBool(kBombGuideKey, false);
}

void UserData::setClassicBestScore(int score) {
    takeBestScore(kClassicBestKey, classicBestScore_, score);
}
void UserData::setArcadeBestScore(int score) {
    takeBestScore(kArcadeBestKey, arcadeBestScore_, score);
}
void UserData::setBombBestScore(int score) {
    takeBestScore(kBombBestKey, bombBestScore_, score);
}

// `best` refers to the caller's member, so field and key are updated together and one rule serves
// all three modes. Only a strictly higher score counts: with a best of 500, a score of 500 changes
// nothing and 501 is stored.
void UserData::takeBestScore(const char* key, std::int32_t& best, int score) {
    if (score > best) {
        best = score;
        writeInt(key, score);
    }
}

// Replaces the whole saved game in memory first, then writes the store from that copy, so the two
// agree.
void UserData::saveClassicMode(const GameSave& save) {
    classicSave_ = save;
    writeSave(store_, kClassicKeys, classicSave_);
}

void UserData::saveArcadeMode(const GameSave& save) {
    arcadeSave_ = save;
    writeSave(store_, kArcadeKeys, arcadeSave_);
}

void UserData::saveBombMode(const GameSave& save) {
    bombSave_ = save;
    writeSave(store_, kBombKeys, bombSave_);
}

// Clearing does not remove the keys: it overwrites all six with the values of a default GameSave,
// in memory and in the store.
void UserData::clearClassicSave() {
    saveClassicMode(GameSave{});
}
void UserData::clearArcadeSave() {
    saveArcadeMode(GameSave{});
}
void UserData::clearBombSave() {
    saveBombMode(GameSave{});
}

// Unlike a best score, the count is taken as given and may go down.
void UserData::setArcadeStarCount(int count) {
    arcadeStarCount_ = count;
    writeInt(kArcadeStarKey, count);
}

void UserData::setCyclePlayCount(int count) {
    cyclePlayCount_ = count;
    writeInt(kCyclePlayCountKey, count);
}

void UserData::setBadRateInterval(int days) {
    badRateInterval_ = days;
    writeInt(kBadRateIntervalKey, days);
}

// Kept as plain text, with no check of its format; an empty string is what loads when no date was
// ever stored.
void UserData::setLastRateDate(const std::string& date) {
    lastRateDate_ = date;
    writeString(kLastRateDateKey, date);
}

void UserData::setLastRateStar(int stars) {
    lastRateStar_ = stars;
    writeInt(kLastRateStarKey, stars);
}

// One-way: this class has no step that takes the mark back.
void UserData::markRated() {
    rated_ = true;
    writeBool(kRatedKey, true);
}

// The three write helpers flush after each value, so several changes made through them cost one
// flush apiece. They touch only the store; the caller updates the matching field.
void UserData::writeBool(const char* key, bool value) {
    store_.setBool(key, value);
    store_.flush();
}

void UserData::writeInt(const char* key, std::int32_t value) {
    store_.setInt(key, value);
    store_.flush();
}

void UserData::writeString(const char* key, const std::string& value) {
    store_.setString(key, value);
    store_.flush();
}

} // namespace velmora
