// UserData over the real settings file: values survive a restart, a damaged file gives defaults only
// for what cannot be read, and a writer killed at any moment never loses a flushed save.
#include "TempDir.h"
#include "engine/platform/SettingsStore.h"
#include "shell/UserData.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora {
namespace {

class UserDataFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        UserData::destroyInstance();
        engine::SettingsStore::getInstance().setBackend(nullptr);
    }
    // As a new run of the game would: open the file afresh, then build UserData from it.
    UserData& restart() {
        UserData::destroyInstance();
        engine::SettingsStore::getInstance().openDirectory(dir.path());
        return *UserData::getInstance();
    }

    TempDir dir;
};

TEST_F(UserDataFileTest, ValuesSurviveARestart) {
    const GameSave save{true, 1234, 1, 1, "0,1,2;7,7,5\tand\nmore", "18,3;0,1;-1"};
    UserData& first = restart();
    first.saveArcadeMode(save);
    first.setArcadeStarCount(9);
    first.setSoundOn(false);
    first.completeBombGuide();
    first.setBombBestScore(5000);
    first.setLastRateDate("2024-12-31");
    first.setCurWaitingType(WAIT_REVIVE);

    UserData& second = restart();
    EXPECT_EQ(second.getArcadeSave(), save);
    EXPECT_EQ(second.getArcadeStarCount(), 9);
    EXPECT_FALSE(second.isSoundOn());
    EXPECT_FALSE(second.needBombGuide());
    EXPECT_TRUE(second.needClassicGuide());
    EXPECT_EQ(second.getBombBestScore(), 5000);
    EXPECT_EQ(second.getLastRateDate(), "2024-12-31");
    EXPECT_EQ(second.getCurVersionCode(), 52);
    EXPECT_EQ(second.getCurWaitingType(), WAIT_NONE);
}

TEST_F(UserDataFileTest, ADamagedFileKeepsWhatCanBeReadAndIsMovedAside) {
    const std::string damaged = "velmora-settings\t1\n"
                                "curVersionCode\ti\t52\n"
                                "sound\tb\tfalse\n"
                                "bestScoreNum\ti\t12\x01"
                                "5\n"
                                "lastClassicSave\tb\ttrue\n"
                                "lastClassicBoardInfo\ts\tkept\n"
                                "lastClassicSc";
    writeFile(dir / "settings.txt", damaged);
    const UserData& data = restart();
    EXPECT_FALSE(data.isSoundOn());
    EXPECT_EQ(data.getClassicBestScore(), 0);
    EXPECT_TRUE(data.getClassicSave().hasSave);
    EXPECT_EQ(data.getClassicSave().boardInfo, "kept");
    EXPECT_EQ(data.getClassicSave().score, 0);
    EXPECT_EQ(readFile(dir / "settings.txt.unreadable"), damaged);

    const UserData& again = restart();
    EXPECT_FALSE(again.isSoundOn());
    EXPECT_EQ(again.getClassicSave().boardInfo, "kept");
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.txt.unreadable.2"));
}

GameSave saveNumber(int n) {
    const std::string mark = std::to_string(n);
    std::string board;
    for (int cell = 0; cell < 64; ++cell) {
        board += std::to_string(cell) + "," + mark + ";";
    }
    return {true, n, n % 4, n % 3, board, "tray " + mark};
}

[[noreturn]] void saveForever(const std::filesystem::path& dir, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    engine::SettingsStore::getInstance().openDirectory(dir);
    UserData& data = *UserData::getInstance();
    for (int n = data.getArcadeSave().score + 1; n < 1000000; ++n) {
        data.saveArcadeMode(saveNumber(n));
        data.setArcadeStarCount(n);
        // Only now is n known to be on disk.
        if (::write(reportFd, &n, sizeof n) != sizeof n) {
            break;
        }
    }
    ::_exit(0);
}

// The last number the child reported, or `fallback` when it reported none.
int lastReported(int readFd, int fallback) {
    int last = fallback;
    int n = 0;
    while (::read(readFd, &n, sizeof n) == sizeof n) {
        last = n;
    }
    return last;
}

TEST_F(UserDataFileTest, AWriterKilledAtAnyMomentLosesNoFlushedSave) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 25000);
    // What is known to be on disk: the child reports n once save n and star count n are flushed.
    int savedAtLeast = 0;
    int starsAtLeast = 0;
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(killAfterMicroseconds(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const int reported = lastReported(fds[0], 0);
        ::close(fds[0]);
        savedAtLeast = std::max(savedAtLeast, reported);
        starsAtLeast = std::max(starsAtLeast, reported);

        const UserData& data = restart();
        const GameSave& save = data.getArcadeSave();
        // The save in flight at the kill may or may not have landed, but never in part.
        ASSERT_TRUE(save.score == savedAtLeast || save.score == savedAtLeast + 1)
            << save.score << " after " << savedAtLeast;
        EXPECT_EQ(save, save.score == 0 ? GameSave{} : saveNumber(save.score));
        const int stars = data.getArcadeStarCount();
        EXPECT_TRUE(stars >= starsAtLeast && stars <= save.score) << stars << " after " << starsAtLeast;
        EXPECT_FALSE(std::filesystem::exists(dir / "settings.txt.unreadable"));
        savedAtLeast = save.score;
        starsAtLeast = stars;
        UserData::destroyInstance();
    }
}

} // namespace
} // namespace velmora
