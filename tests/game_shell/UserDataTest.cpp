/*
 * Exercises the saved player data of UserData against a memory backend that logs written keys in
 * order and counts flushes. The fixture puts a fresh backend into the SettingsStore singleton
 * before a test and destroys the UserData singleton after it, so values loaded by one test do not
 * reach the next. A test that needs stored values seeds the backend first, then builds the
 * instance, then compares what the getters return with what reached the backend. The helpers clear
 * the counters between those steps, so the counts cover just the calls under test.
 */
#include "shell/UserData.h"

#include "engine/platform/MemorySettingsBackend.h"
#include "engine/platform/SettingsStore.h"

#include <functional>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using Keys = std::vector<std::string>;
using engine::SettingValue;

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<engine::MemorySettingsBackend>();
        // The raw pointer is taken before the move, because the store owns the backend from then
        // on. Use it only until the backend is replaced.
        memory = backend.get();
        store().setBackend(std::move(backend));
    }
    void TearDown() override {
        // UserData is a singleton that outlives a test body; left alive, it would be handed to the
        // next test with the values of this one. It goes first, while the store still has a
        // backend.
        UserData::destroyInstance();
        store().setBackend(nullptr);
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    // Builds the instance, then forgets what building wrote.
    UserData& built() {
        // On a fresh store the build itself writes curVersionCode with one flush. The counters are
        // therefore cleared after getInstance, so that a later expectation of zero writes covers
        // only the setters.
        UserData& data = *UserData::getInstance();
        memory->resetCounts();
        return data;
    }
    // Writes to the backend directly, past UserData, and clears the counters so that a seed is not
    // taken for a write by the code under test. Seed before the instance is built, as the tests
    // here do.
    void seed(const std::string& key, SettingValue value) {
        memory->write(key, std::move(value));
        memory->resetCounts();
    }
    // Callers dereference the result without a check, so ask only for keys that the test has
    // already had written.
    const SettingValue* stored(const std::string& key) const { return memory->find(key); }

    engine::MemorySettingsBackend* memory = nullptr;
};

TEST_F(UserDataTest, AFreshStoreGivesTheDefaultsAndOnlyTheVersionIsWritten) {
    UserData& data = *UserData::getInstance();
    EXPECT_EQ(memory->writtenKeys(), Keys{"curVersionCode"});
    EXPECT_EQ(memory->flushCount(), 1);
    EXPECT_EQ(data.getCurVersionCode(), 52);

    EXPECT_TRUE(data.isSoundOn());
    EXPECT_TRUE(data.isVibrateOn());
    EXPECT_TRUE(data.needClassicGuide());
    EXPECT_TRUE(data.needArcadeGuide());
    EXPECT_TRUE(data.needBombGuide());
    EXPECT_EQ(data.getClassicBestScore(), 0);
    EXPECT_EQ(data.getArcadeBestScore(), 0);
    EXPECT_EQ(data.getBombBestScore(), 0);
    EXPECT_EQ(data.getClassicSave(), GameSave{});
    EXPECT_EQ(data.getArcadeSave(), GameSave{});
    EXPECT_EQ(data.getBombSave(), GameSave{});
    EXPECT_EQ(data.getArcadeStarCount(), 0);
    EXPECT_FALSE(data.hasRateGame());
    EXPECT_EQ(data.getCyclePlayCount(), 0);
    EXPECT_EQ(data.getBadRateInterval(), 0);
    EXPECT_EQ(data.getLastRateDate(), "");
    EXPECT_EQ(data.getLastRateStar(), 0);
    EXPECT_EQ(data.getCurWaitingType(), WAIT_NONE);

    // Built again on the same store, nothing needs writing.
    UserData::destroyInstance();
    // built() clears the counters after the second build, which removes the version write of the
    // first one. The zeros expected below therefore belong to the third build alone.
    built();
    UserData::destroyInstance();
    UserData::getInstance();
    EXPECT_EQ(memory->writeCount(), 0);
    EXPECT_EQ(memory->flushCount(), 0);
}

TEST_F(UserDataTest, AnOtherVersionBecomes52AndEveryOtherValueIsKept) {
    // 51 and 53 lie on either side of 52, so a stored version that is higher is replaced just like
    // a lower one.
    for (int version : {51, 53}) {
        SCOPED_TRACE(version);
        // In the second pass the instance of the first still exists, and getInstance would return
        // it without looking at the new seeds. In the first pass there is none, so destroying
        // nothing must be harmless.
        UserData::destroyInstance();
        seed("curVersionCode", version);
        seed("sound", false);
        // Keys and accessors do not share their names: this one is read back through
        // getArcadeBestScore, as needShowSurvivalGuide is through needArcadeGuide. Renaming a key
        // to match its accessor would lose the stored value.
        seed("bestScoreStairNum", 777);
        seed("lastBombSave", true);
        seed("lastBombShapeInfo", std::string("1,2,3"));
        seed("lastRateDate", std::string("2024-3-7"));
        UserData& data = *UserData::getInstance();
        EXPECT_EQ(memory->writtenKeys(), Keys{"curVersionCode"});
        EXPECT_EQ(data.getCurVersionCode(), 52);
        EXPECT_FALSE(data.isSoundOn());
        EXPECT_EQ(data.getArcadeBestScore(), 777);
        EXPECT_TRUE(data.getBombSave().hasSave);
        EXPECT_EQ(data.getBombSave().shapeInfo, "1,2,3");
        EXPECT_EQ(data.getLastRateDate(), "2024-3-7");
    }
}

TEST_F(UserDataTest, EachKeyIsReadWithItsOwnType) {
    seed("needShowSurvivalGuide", false);
    seed("bestScoreNum", 1200);
    seed("lastClassicScore", 31);
    seed("lastClassicBoardInfo", std::string("board"));
    seed("lastArcadeStar", 4);
    seed("rateGame", true);
    seed("cyclePlayCount", 3);
    seed("badRateInterval", 5);
    seed("lastRateStar", 2);
    // Were the integer 0 converted to a bool, isVibrateOn would be false. The true expected below
    // shows that a value of the wrong type counts as missing.
    seed("isShakeOn", 0);               // stored with another type: the default holds
    seed("lastArcadeShapeInfo", false); // likewise
    const UserData& data = built();
    EXPECT_TRUE(data.needClassicGuide());
    EXPECT_FALSE(data.needArcadeGuide());
    EXPECT_EQ(data.getClassicBestScore(), 1200);
    EXPECT_EQ(data.getClassicSave().score, 31);
    EXPECT_EQ(data.getClassicSave().boardInfo, "board");
    // The flag has a key of its own, lastClassicSave, which is not seeded. A stored score and
    // board alone do not make a save.
    EXPECT_FALSE(data.getClassicSave().hasSave);
    EXPECT_EQ(data.getArcadeStarCount(), 4);
    EXPECT_TRUE(data.hasRateGame());
    EXPECT_EQ(data.getCyclePlayCount(), 3);
    EXPECT_EQ(data.getBadRateInterval(), 5);
    EXPECT_EQ(data.getLastRateStar(), 2);
    EXPECT_TRUE(data.isVibrateOn());
    EXPECT_EQ(data.getArcadeSave().shapeInfo, "");
}

// What each setter writes, counted at the store: the keys in order and the number of flushes.
TEST_F(UserDataTest, SettersWriteExactlyWhatTheyMust) {
    // act runs on an instance built from an empty store, so "unchanged" in a case name means equal
    // to the default. The written keys are compared as a vector, which makes their order and
    // repeats part of the expectation.
    struct Case {
        const char* what;
        std::function<void(UserData&)> act;
        Keys written;
        int flushes;
    };
    // A record is six keys under one flush. A flush per key would give 6 where the save and clear
    // cases expect 1.
    const Keys classicKeys = {"lastClassicSave",           "lastClassicScore",     "lastClassicReviveCount",
                              "lastClassicVideoBombCount", "lastClassicBoardInfo", "lastClassicShapeInfo"};
    const Keys arcadeKeys = {"lastArcadeSave",           "lastArcadeScore",     "lastArcadeReviveCount",
                             "lastArcadeVideoBombCount", "lastArcadeBoardInfo", "lastArcadeShapeInfo"};
    const Keys bombKeys = {"lastBombSave",           "lastBombScore",     "lastBombReviveCount",
                           "lastBombVideoBombCount", "lastBombBoardInfo", "lastBombShapeInfo"};
    const GameSave save{true, 10, 1, 0, "b", "s"};
    // Sound, vibration and best scores skip the write when nothing would change. The classic guide
    // flag, the arcade star count, the bad-rate interval and the last rate star are written even
    // when the value is the same.
    const std::vector<Case> cases = {
        {"sound unchanged", [](UserData& d) { d.setSoundOn(true); }, {}, 0},
        {"sound changed", [](UserData& d) { d.setSoundOn(false); }, {"sound"}, 1},
        {"vibration unchanged", [](UserData& d) { d.setVibrateOn(true); }, {}, 0},
        {"vibration changed twice",
         [](UserData& d) { d.setVibrateOn(false), d.setVibrateOn(true); },
         {"isShakeOn", "isShakeOn"},
         2},
        {"guide completed twice",
         [](UserData& d) { d.completeClassicGuide(), d.completeClassicGuide(); },
         {"needShowGuide", "needShowGuide"},
         2},
        {"arcade and bomb guides",
         [](UserData& d) { d.completeArcadeGuide(), d.completeBombGuide(); },
         {"needShowSurvivalGuide", "needShowBombGuide"},
         2},
        {"best score equal", [](UserData& d) { d.setClassicBestScore(0); }, {}, 0},
        {"best score negative", [](UserData& d) { d.setArcadeBestScore(-5); }, {}, 0},
        {"best scores higher then equal",
         [](UserData& d) {
             // Four calls give three writes: classic goes from 0 to 5, the second 5 is not higher
             // and is dropped, then arcade 1 and bomb 2 each beat 0.
             d.setClassicBestScore(5), d.setClassicBestScore(5), d.setArcadeBestScore(1),
                 d.setBombBestScore(2);
         },
         {"bestScoreNum", "bestScoreStairNum", "bestScoreBombNum"},
         3},
        {"save classic", [&](UserData& d) { d.saveClassicMode(save); }, classicKeys, 1},
        {"save arcade", [&](UserData& d) { d.saveArcadeMode(save); }, arcadeKeys, 1},
        {"clear bomb", [](UserData& d) { d.clearBombSave(); }, bombKeys, 1},
        {"star count unchanged still writes",
         [](UserData& d) { d.setArcadeStarCount(0); },
         {"lastArcadeStar"},
         1},
        {"version", [](UserData& d) { d.setCurVersionCode(60); }, {"curVersionCode"}, 1},
        {"rating accessors",
         [](UserData& d) {
             d.setCyclePlayCount(2), d.clearCyclePlayCount(), d.setBadRateInterval(0),
                 d.setLastRateDate("2024-1-2"), d.setLastRateStar(0);
         },
         {"cyclePlayCount", "cyclePlayCount", "badRateInterval", "lastRateDate", "lastRateStar"},
         5},
        {"waiting type is never stored", [](UserData& d) { d.setCurWaitingType(WAIT_REVIVE); }, {}, 0},
        {"getters read nothing back",
         [](UserData& d) { (void)d.getCurVersionCode(), (void)d.isSoundOn(), (void)d.getBombSave(); },
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework calls SetUp once per test, not once per case, so the loop calls it again
        // to replace both the backend and the memory pointer.
        SetUp(); // a fresh store for each case
        // The instance still holds what the previous case set, for example a classic best score of
        // 5, and has to be rebuilt from the empty store.
        UserData::destroyInstance();
        UserData& data = built();
        c.act(data);
        EXPECT_EQ(memory->writtenKeys(), c.written);
        EXPECT_EQ(memory->flushCount(), c.flushes);
    }
}

TEST_F(UserDataTest, SavingAndClearingKeepMemoryAndStoreInStep) {
    UserData& data = built();
    const GameSave save{true, 420, 2, 1, "0,0,1;3,4,2", "5,1;0,3;-1"};
    data.saveBombMode(save);
    EXPECT_EQ(data.getBombSave(), save);
    EXPECT_EQ(*stored("lastBombScore"), SettingValue(420));
    EXPECT_EQ(*stored("lastBombShapeInfo"), SettingValue(std::string("5,1;0,3;-1")));

    data.saveBombMode(data.getBombSave()); // a record saved onto itself stays whole
    EXPECT_EQ(data.getBombSave(), save);

    // Clearing overwrites the keys with default values instead of erasing them, which is why
    // stored() can still be dereferenced for them below.
    data.clearBombSave();
    EXPECT_EQ(data.getBombSave(), GameSave{});
    EXPECT_EQ(*stored("lastBombSave"), SettingValue(false));
    EXPECT_EQ(*stored("lastBombScore"), SettingValue(0));
    EXPECT_EQ(*stored("lastBombBoardInfo"), SettingValue(std::string()));
    EXPECT_EQ(*stored("lastBombShapeInfo"), SettingValue(std::string()));
    EXPECT_EQ(data.getClassicSave(), GameSave{}); // the other modes are untouched
}

TEST_F(UserDataTest, TheWaitingTypeStartsAtNoneAfterEveryBuild) {
    // Both getInstance calls before the destroy reach the same object, so the value is seen again;
    // it lives only in that object and is lost with it.
    UserData::getInstance()->setCurWaitingType(WAIT_VIDEO_BOMB);
    EXPECT_EQ(UserData::getInstance()->getCurWaitingType(), WAIT_VIDEO_BOMB);
    UserData::destroyInstance();
    EXPECT_EQ(UserData::getInstance()->getCurWaitingType(), WAIT_NONE);
}

} // namespace
} // namespace velmora
