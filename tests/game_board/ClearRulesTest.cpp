/*
 * Checks the arithmetic of clearing with tables of cases: the score of a move by its number of
 * lines, and the wait before a cell dies by its distance from the piece. Parameterised fixtures
 * turn each table entry into a test of its own, and PrintTo makes the entries readable in failure
 * messages.
 */
#include "core/ClearRules.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct ScoreCase {
    int lines;
    int lineScore;
    int score;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.lines << " lines";
}

class FourCellPieceScore : public testing::TestWithParam<ScoreCase> {};

TEST_P(FourCellPieceScore, AddsTheLineBonusToTheCells) {
    EXPECT_EQ(ClearRules::lineScore(GetParam().lines), GetParam().lineScore);
    EXPECT_EQ(ClearRules::moveScore(4, GetParam().lines), GetParam().score);
}

// The nth line adds 10 * n to the bonus, so three lines give 10 + 20 + 30 = 60, and the four cells
// make it 64.
INSTANTIATE_TEST_SUITE_P(ZeroToFourLines, FourCellPieceScore,
                         testing::Values(ScoreCase{0, 0, 4}, ScoreCase{1, 10, 14}, ScoreCase{2, 30, 34},
                                         ScoreCase{3, 60, 64}, ScoreCase{4, 100, 104}));

struct DelayCase {
    const char* name;
    BoardCoords piece;
    BoardCoord cell;
    float delay;
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class ClearDelay : public testing::TestWithParam<DelayCase> {};

TEST_P(ClearDelay, GrowsWithTheDistanceToTheNearestPieceCell) {
    EXPECT_NEAR(ClearRules::clearDelay(GetParam().piece, GetParam().cell), GetParam().delay, 1e-6);
}

// The delay is 0.2 s plus 0.05 s per cell of straight-line distance, capped at 0.6 s. From (0, 0)
// to (3, 4) is 5 cells, giving 0.45 s, while (7, 7) is about 9.9 cells away and hits the cap. A
// piece without cells gets the cap too.
INSTANTIATE_TEST_SUITE_P(Cases, ClearDelay,
                         testing::Values(DelayCase{"OwnCell", {{3, 0}}, {3, 0}, 0.2f},
                                         DelayCase{"Neighbour", {{3, 0}}, {3, 1}, 0.25f},
                                         DelayCase{"SevenCellsAway", {{3, 0}}, {3, 7}, 0.55f},
                                         DelayCase{"NearestCellCounts", {{3, 0}, {3, 6}}, {3, 7}, 0.25f},
                                         DelayCase{"Diagonal", {{0, 0}}, {3, 4}, 0.45f},
                                         DelayCase{"CappedFarAway", {{0, 0}}, {7, 7}, 0.6f},
                                         DelayCase{"NoPieceCells", {}, {0, 0}, 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
