/*
 * Sets up Classic games from hand-written saves and asks each strategy for a move on the resulting
 * board and tray. A save must be stored before the scene starts, because the scene is built from
 * it, and the move is asked for once things have settled. The tests compare the strategies where
 * they should differ, where a single piece fits and where none does.
 */
#include "MoveChooser.h"

#include "../game_classic/ClassicTest.h"

namespace velmora::bot {
namespace {

using velmora::testing::boardString;
using velmora::testing::ClassicTest;

class MoveChooserTest : public ClassicTest {
protected:
    // Passes on the live board and tray of the running scene, so it may be called only after the
    // scene has started.
    std::optional<BotMove> choose(Strategy strategy) const {
        return chooseMove(strategy, *scene().getPlaceBoard(), *scene().getTouchBoard());
    }
};

constexpr Strategy kStrategies[] = {Strategy::FirstFit, Strategy::Greedy, Strategy::LookAhead};

// The last row lacks its last cell: a single block there clears it, anywhere else it scores 1.
TEST_F(MoveChooserTest, GreedyTakesTheLineThatFirstFitPassesBy) {
    std::vector<std::string> rows(8, "........");
    rows[7] = "3333333.";
    // The tray is written slot by slot, separated by commas. Only slot 0 holds a piece here, so
    // the strategies can differ in the place alone.
    storeSave(0, boardString(rows), "0:1,-1:-1,-1:-1");
    startAndSettle();

    const auto first = choose(Strategy::FirstFit);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->slot, 0);
    // The top left cell is the first free one, and first fit takes it without weighing the full
    // row on offer.
    EXPECT_EQ(first->head, (BoardCoord{0, 0}));
    for (const Strategy strategy : {Strategy::Greedy, Strategy::LookAhead}) {
        const auto best = choose(strategy);
        ASSERT_TRUE(best.has_value()) << strategyName(strategy);
        // Row 7 has seven of its eight cells filled, so the block at column 7 completes it.
        EXPECT_EQ(best->head, (BoardCoord{7, 7})) << strategyName(strategy);
    }
}

// Every strategy answers a place the board itself says the piece fits at, and nothing when no
// piece fits.
TEST_F(MoveChooserTest, EveryStrategyPicksOnlyWhatTheBoardTakes) {
    storeSave(0, boardString(velmora::testing::isolatedHoles()), "1:2,9:4,0:5");
    startAndSettle();
    for (const Strategy strategy : kStrategies) {
        const auto move = choose(strategy);
        ASSERT_TRUE(move.has_value()) << strategyName(strategy);
        EXPECT_EQ(move->slot, 2) << strategyName(strategy) << ": only the single block fits";
        const Shape& shape = *scene().getTouchBoard()->getShape(move->slot);
        // The board is asked afresh for the piece's valid places, so the strategy's answer is
        // checked against the game's own rule and not against its own reasoning.
        const BoardCoords heads = scene().getPlaceBoard()->getValidPlaceList(shape.getCellOffsets());
        EXPECT_NE(std::find(heads.begin(), heads.end(), move->head), heads.end()) << strategyName(strategy);
    }
}

TEST_F(MoveChooserTest, NoStrategyMovesWhenNothingFits) {
    // The same board as in the test above with the fitting piece taken out of slot 2, which leaves
    // two pieces that have no place.
    storeSave(0, boardString(velmora::testing::isolatedHoles()), "1:2,9:4,-1:-1");
    startAndSettle();
    for (const Strategy strategy : kStrategies) {
        EXPECT_FALSE(choose(strategy).has_value()) << strategyName(strategy);
    }
}

} // namespace
} // namespace velmora::bot
