/*
 * Checks the score table through real files in a temporary directory: scores go in through submit,
 * which returns the rank or 0, and come back through top, describe or a second Leaderboard opened
 * on the same directory. That second object shares nothing with the first but the file, so it
 * proves what reached the disk. A fixed clock makes the stored dates predictable.
 */
#include "Leaderboard.h"

#include "HostTestSupport.h"

#include <gtest/gtest.h>

namespace velmora::desktop::test {
namespace {

using Entry = Leaderboard::Entry;

// Months count from 0, so 2 is March. Noon local time keeps the date well away from midnight, and
// tm_isdst = -1 lets mktime decide about daylight saving.
std::chrono::system_clock::time_point fixedTime() {
    std::tm parts{};
    parts.tm_year = 2025 - 1900;
    parts.tm_mon = 2;
    parts.tm_mday = 14;
    parts.tm_hour = 12;
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

std::vector<int> scoresOf(const std::vector<Entry>& entries) {
    std::vector<int> scores;
    for (const Entry& entry : entries) {
        scores.push_back(entry.score);
    }
    return scores;
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(LeaderboardTest, KeepsTheTenBestOfEachModeAcrossRestarts) {
    TempDir dir;
    {
        Leaderboard board(dir.path(), fixedTime);
        const int classic[] = {1500, 4200, 1800, 9000, 1200, 3100, 2500, 7700, 1100, 6400, 5000, 2000};
        for (int score : classic) {
            board.submit(1, score);
        }
        // Of the twelve scores, 1200 and 1100 have dropped out and 1500 is tenth. Next 9500 pushes
        // out 1500, and the second 4200 lands behind 9500, 9000, 7700, 6400, 5000 and the first
        // 4200, which is rank 7, pushing out 1800.
        EXPECT_EQ(board.submit(1, 1000), 0) << "below the tenth";
        EXPECT_EQ(board.submit(1, 9500), 1);
        EXPECT_EQ(board.submit(1, 4200), 7) << "a tie ranks below the score already there";
        EXPECT_EQ(board.submit(2, 1300), 1);
        EXPECT_EQ(board.submit(3, 2600), 1);
        EXPECT_EQ(board.submit(3, 2700), 1);
        EXPECT_TRUE(board.lastSaveSucceeded());
    }
    Leaderboard reopened(dir.path(), fixedTime);
    EXPECT_EQ(scoresOf(reopened.top(1)),
              (std::vector<int>{9500, 9000, 7700, 6400, 5000, 4200, 4200, 3100, 2500, 2000}));
    EXPECT_EQ(scoresOf(reopened.top(2)), std::vector<int>{1300});
    EXPECT_EQ(scoresOf(reopened.top(3)), (std::vector<int>{2700, 2600}));
    EXPECT_TRUE(reopened.top(4).empty());
    EXPECT_EQ(reopened.top(1).front().date, "2025-03-14");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "leaderboard.json.tmp"));
}

TEST(LeaderboardTest, ShowsEveryModeBestFirst) {
    TempDir dir;
    Leaderboard board(dir.path(), fixedTime);
    board.submit(3, 1200);
    board.submit(3, 3400);
    const std::string text = board.describe();
    EXPECT_NE(text.find("Classic\n  no scores yet"), std::string::npos) << text;
    EXPECT_NE(text.find("Arcade\n  no scores yet"), std::string::npos) << text;
    EXPECT_NE(text.find("Bomb\n  1.  3400   2025-03-14\n  2.  1200   2025-03-14"), std::string::npos) << text;
}

TEST(LeaderboardTest, AnUnreadableFileIsMovedAsideAndTheBoardStartsEmpty) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "leaderboard.json";
    // The array and the outer object are left open, so this is not valid JSON; even the
    // complete-looking 5000 is not recovered.
    writeText(file, "{\"1\": [{\"score\": 5000}");
    Leaderboard board(dir.path(), fixedTime);
    EXPECT_TRUE(board.top(1).empty());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "leaderboard.json.unreadable"));
    board.submit(1, 1200);
    EXPECT_EQ(scoresOf(Leaderboard(dir.path()).top(1)), std::vector<int>{1200});
}

TEST(LeaderboardTest, EntriesThatMakeNoSenseAreDroppedAndTheRestPutInOrder) {
    TempDir dir;
    // Mode 1 keeps 10, 30 and 20 and loses the text score, the bare 7 and the entry with only a
    // date. Mode 3 has eleven bare numbers before its eleven valid entries, so the cut to ten must
    // come after filtering and sorting; then only the 1 falls off.
    writeText(dir.path() / "leaderboard.json",
              R"({"1": [{"score": 10}, {"score": "x"}, 7, {"date": "2020-01-01"}, {"score": 30, "date": 5},)"
              R"( {"score": 20}], "two": [{"score": 1}], "2": "none",)"
              R"( "3": [1,2,3,4,5,6,7,8,9,10,11,{"score":1},{"score":2},{"score":3},{"score":4},{"score":5},)"
              R"({"score":6},{"score":7},{"score":8},{"score":9},{"score":10},{"score":11}]})");
    Leaderboard board(dir.path());
    EXPECT_EQ(scoresOf(board.top(1)), (std::vector<int>{30, 20, 10}));
    // A date of the wrong type costs the entry its date, not its score.
    EXPECT_EQ(board.top(1).front().date, "");
    EXPECT_TRUE(board.top(2).empty());
    EXPECT_EQ(scoresOf(board.top(3)), (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

TEST(LeaderboardTest, AScoreThatCannotBeWrittenIsKeptInMemory) {
    TempDir dir;
    const std::filesystem::path blocked = dir.path() / "file-not-dir";
    // A regular file stands where the directory should be, so nothing can be created below it.
    writeText(blocked, "");
    Leaderboard board(blocked, fixedTime);
    EXPECT_EQ(board.submit(1, 1500), 1);
    EXPECT_FALSE(board.lastSaveSucceeded());
    EXPECT_EQ(scoresOf(board.top(1)), std::vector<int>{1500});
}

} // namespace
} // namespace velmora::desktop::test
