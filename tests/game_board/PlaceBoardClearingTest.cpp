/*
 * Drops pieces on a PlaceBoard and checks what follows: the messages, their order and scores, and
 * the frames on which blocks die. A typical test fills cells, drags a piece so that the board has
 * a projection, places it, and compares the recorded log with the board's state. Clearing lines
 * has two stages: the cells are emptied during the drop itself, while their blocks report their
 * deaths later, as time is stepped. Delays are checked as frame counts at 60 frames a second.
 */
#include "BoardWorld.h"
#include "core/BlockPool.h"
#include "core/MessageType.h"
#include "shell/UserData.h"

#include <map>
#include <set>

namespace velmora::testing {
namespace {

class PlaceBoardClearingTest : public BoardWorld {
protected:
    static engine::Vec2 centre(int row, int col) { return PlaceBoard::getPosByCoord(row, col); }

    // Frames after `start` at which the block that stood on each cell reported its death.
    std::map<std::pair<int, int>, std::uint64_t> deathFrames(std::uint64_t start) const {
        std::map<std::pair<int, int>, std::uint64_t> frames;
        for (const Event& event : log.ofType(MSG_BLOCK_CLEARED)) {
            const BoardCoord cell = PlaceBoard::getCoordByPos(event.block.position.x, event.block.position.y);
            // emplace refuses a key it already holds, so a second death on one cell is reported
            // instead of being lost. The difference is unsigned: an event earlier than start would
            // wrap to a huge frame number.
            const bool first = frames.emplace(std::make_pair(cell.row, cell.col), event.frame - start).second;
            EXPECT_TRUE(first) << "cell " << cell.row << ", " << cell.col << " died twice";
        }
        return frames;
    }

    std::vector<std::string> sounds() const {
        std::vector<std::string> played;
        for (const Event& event : log.ofType(kSoundEvent)) {
            played.push_back(event.sound);
        }
        return played;
    }
};

struct ScoreCase {
    const char* name;
    std::vector<int> rows;    // filled except the square's columns 0 and 1
    std::vector<int> columns; // filled except the square's rows 0 and 1
    int lines;
    int score;
    engine::Vec2 effect;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one from BoardWorld. The leading :: is needed because plain testing
// here means velmora::testing.
class SquareDropScore : public PlaceBoardClearingTest, public ::testing::WithParamInterface<ScoreCase> {};

// The square's cells in piece order are (0, 0), (0, 1), (1, 1), (1, 0); the effect stands on the last
// of them that lies in a cleared line.
TEST_P(SquareDropScore, ScoresItsCellsAndTheLineBonus) {
    const ScoreCase& c = GetParam();
    for (int row : c.rows) {
        fillRowExcept(row, {0, 1});
    }
    for (int col : c.columns) {
        fillColumnExcept(col, {0, 1});
    }
    drop(makeShape(9, 4), {0, 0});
    const auto cleared = log.ofType(MSG_LINES_CLEARED);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].lines.lineCount, c.lines);
    // The square's four cells are worth a point each, so the rest of the score is the line bonus.
    EXPECT_EQ(cleared[0].lines.lineScore, c.score - 4);
    EXPECT_EQ(cleared[0].lines.score, c.score);
    EXPECT_EQ(cleared[0].lines.position, c.effect);
    ASSERT_EQ(log.ofType(MSG_SHAPE_PLACED).size(), 1u);
    EXPECT_EQ(log.ofType(MSG_SHAPE_PLACED)[0].count, c.lines);
}

// With row 0 cleared the last square cell in it is (0, 1), at (-205, 287); with both rows it is
// (1, 0), one 82-unit step left and one down. When no line is cleared the message is still sent,
// with position (0, 0).
INSTANTIATE_TEST_SUITE_P(Lines, SquareDropScore,
                         ::testing::Values(ScoreCase{"None", {}, {}, 0, 4, {0, 0}},
                                           ScoreCase{"OneRow", {0}, {}, 1, 14, {-205, 287}},
                                           ScoreCase{"TwoRows", {0, 1}, {}, 2, 34, {-287, 205}},
                                           ScoreCase{"TwoRowsOneColumn", {0, 1}, {0}, 3, 64, {-287, 205}},
                                           ScoreCase{
                                               "TwoRowsTwoColumns", {0, 1}, {0, 1}, 4, 104, {-287, 205}},
                                           ScoreCase{"OneColumn", {}, {1}, 1, 14, {-205, 205}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaceBoardClearingTest, ARowSweepsOutwardsFromThePiece) {
    fillRowExcept(3, {0});
    drop(makeShape(0, 2), {3, 0});
    // Delays count from the drop, so the frame is noted before any time is stepped.
    const auto start = frame();
    stepSeconds(0.6f);
    const auto frames = deathFrames(start);
    ASSERT_EQ(frames.size(), 8u);
    for (int col = 0; col < kBoardSize; ++col) {
        // 0.2 s on the piece's own cell, 0.05 s per cell further: 12 frames + 3 per cell.
        EXPECT_EQ(frames.at({3, col}), static_cast<std::uint64_t>(12 + 3 * col)) << "column " << col;
    }
    EXPECT_EQ(frames.at({3, 7}), 33u); // 0.55 s, seven cells away
}

TEST_F(PlaceBoardClearingTest, ARowAndAColumnAtOnce) {
    fillRowExcept(2, {5});
    fillColumnExcept(5, {2});
    fill({{6, 1}});
    Shape* piece = makeShape(0, 6);
    dragTo(piece, {2, 5});
    // The preview of two completed lines makes a vibration event, which has to go before the exact
    // event list is compared.
    log.clear();
    board->onShapePlace(piece);
    EXPECT_FALSE(board->isProjectionVisible());
    forgetPlacedPieces();

    ASSERT_EQ(log.types(), (std::vector<int>{kSoundEvent, kSoundEvent, MSG_LINES_CLEARED, MSG_SHAPE_PLACED}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Audio/dropDown.ogg", "Audio/clearLine.ogg"}));
    const Event& lines = log.events[2];
    EXPECT_EQ(lines.lines.lineCount, 2);
    // One point for the single cell plus 30 for two lines.
    EXPECT_EQ(lines.lines.score, 31);
    EXPECT_EQ(lines.lines.lineScore, 30);
    EXPECT_EQ(lines.lines.position, centre(2, 5));
    // Receivers already see the board after the clear: only the unrelated block is left.
    std::string after(127, ',');
    // A cell takes two characters, a digit and a comma, so cell k sits at 2 * k; 64 digits and 63
    // commas make 127.
    for (int k = 0; k < 64; ++k) {
        after[2 * k] = k == 6 * 8 + 1 ? '1' : '0';
    }
    EXPECT_EQ(lines.boardAtPost, after);
    EXPECT_EQ(log.events[3].count, 2);
    EXPECT_EQ(log.events[3].boardAtPost, after);

    const auto placedAt = frame();
    stepSeconds(0.6f);
    const auto frames = deathFrames(placedAt);
    EXPECT_EQ(frames.size(), 15u); // 8 + 8 cells, the crossing one once
    EXPECT_EQ(frames.at({2, 5}), 12u);
    // Five cells away at 3 frames each, on top of the 12 frames for the piece's own cell.
    EXPECT_EQ(frames.at({2, 0}), 12u + 15u);
    EXPECT_EQ(frames.at({7, 5}), 12u + 15u);
    for (const Event& event : log.ofType(MSG_BLOCK_CLEARED)) {
        EXPECT_EQ(event.block.blockType, 6); // the completed lines showed the piece's colour
        EXPECT_GT(event.frame, placedAt);
    }
    EXPECT_EQ(board->getBlockCount(), 1);
    EXPECT_EQ(countBlocksInTree(*board), 1);
}

TEST_F(PlaceBoardClearingTest, TheDroppedBlocksSettleOntoTheirCells) {
    Shape* piece = makeShape(1, 3);
    dragTo(piece, {4, 4}, {30, -20});
    for (const auto& block : piece->getBlocks()) {
        block->setScale(0.9f);
    }
    // The list is copied before the drop, because the blocks then move from the piece to the
    // board.
    const auto blocks = piece->getBlocks();
    const engine::Vec2 before = board->convertToNodeSpace(blocks[0]->convertToWorldSpace({0, 0}));
    board->onShapePlace(piece);
    EXPECT_EQ(blocks[0]->getParent(), board.get());
    EXPECT_NEAR(blocks[0]->getPosition().x, before.x, 1e-3); // it does not jump
    EXPECT_NEAR(blocks[0]->getPosition().y, before.y, 1e-3);
    // After 0.1 s the blocks have reached their cells but keep their scale of 0.9; the next 0.1 s
    // brings it to 1.
    stepSeconds(0.1f);
    EXPECT_EQ(blocks[0]->getPosition(), centre(4, 4));
    EXPECT_EQ(blocks[1]->getPosition(), centre(4, 5));
    EXPECT_FLOAT_EQ(blocks[0]->getScale(), 0.9f);
    stepSeconds(0.1f);
    EXPECT_EQ(blocks[0]->getScale(), 1.0f);
    EXPECT_EQ(board->getCellBlock(4, 5), blocks[1].get());
    EXPECT_EQ(board->getCellType(4, 5), 3);
}

TEST_F(PlaceBoardClearingTest, ADropWithoutProjectionFailsAndChangesNothing) {
    fill({{4, 4}});
    Shape* piece = makeShape(1, 3);
    dragTo(piece, {4, 3}); // over the block
    const std::string before = board->getSaveStr();
    log.clear();
    // Without a projection the drop is refused before anything moves: one failure message, the
    // same save string, and the blocks still children of the piece.
    board->onShapePlace(piece);
    EXPECT_EQ(log.types(), std::vector<int>{MSG_PLACE_FAILED});
    EXPECT_EQ(board->getSaveStr(), before);
    EXPECT_EQ(piece->getBlocks()[0]->getParent(), piece);
}

TEST_F(PlaceBoardClearingTest, AFailedDropStillHidesTheHint) {
    BoardCoords all;
    for (int k = 0; k < 64; ++k) {
        // Cells 10 and 11 are (1, 2) and (1, 3), the single gap the two-block piece fits. That
        // brings up the hint even while the piece hangs over occupied cells.
        if (k != 10 && k != 11) {
            all.push_back({k / 8, k % 8});
        }
    }
    fill(all);
    Shape* piece = makeShape(1, 3);
    dragTo(piece, {0, 0});
    ASSERT_TRUE(board->getHintSprite(0)->isVisible());
    board->onShapePlace(piece);
    EXPECT_EQ(log.ofType(MSG_PLACE_FAILED).size(), 1u);
    EXPECT_FALSE(board->getHintSprite(0)->isVisible());
    EXPECT_FALSE(board->getHintSprite(1)->isVisible());
}

TEST_F(PlaceBoardClearingTest, ADropThatClearsNothingStillReportsItsScore) {
    drop(makeShape(19, 3), {0, 0});
    ASSERT_EQ(log.ofType(MSG_LINES_CLEARED).size(), 1u);
    const ClearLineData data = log.ofType(MSG_LINES_CLEARED)[0].lines;
    EXPECT_EQ(data.lineCount, 0);
    EXPECT_EQ(data.lineScore, 0);
    EXPECT_EQ(data.score, 4);
    EXPECT_EQ(data.position, engine::Vec2(0, 0));
    EXPECT_EQ(sounds(), std::vector<std::string>{"Audio/dropDown.ogg"});
}

TEST_F(PlaceBoardClearingTest, ThePieceLandsWhereThePreviewShowedItAfterASecondPieceOnTheSameCell) {
    // The first drop clears its row, so the same cell is free again for the next piece.
    fillRowExcept(6, {3});
    drop(makeShape(0, 2), {6, 3});
    Shape* next = makeShape(0, 5);
    // The head is the same as in the last drag. If the board still took (6, 3) as already
    // previewed, it would skip the work and there would be no projection to place.
    dragTo(next, {6, 3});
    EXPECT_TRUE(board->isProjectionVisible());
    board->onShapePlace(next);
    EXPECT_EQ(log.ofType(MSG_PLACE_FAILED).size(), 0u);
    EXPECT_EQ(board->getCellType(6, 3), 5);
}

TEST_F(PlaceBoardClearingTest, WithTheSoundOffNothingIsPlayed) {
    UserData::getInstance()->setSoundOn(false);
    fillRowExcept(2, {0});
    drop(makeShape(0, 6), {2, 0});
    Shape* bomb = makeShape(0, 1);
    bomb->createVideoBomb();
    drop(bomb, {5, 5});
    EXPECT_TRUE(sounds().empty());
    // Both drops went through, so the silence comes from the setting and not from a refused piece.
    EXPECT_EQ(log.ofType(MSG_SHAPE_PLACED).size(), 2u);
}

TEST_F(PlaceBoardClearingTest, AVideoBombDestroysTheBlocksUnderItAtOnce) {
    fill({{4, 4}, {4, 5}, {5, 5}, {7, 0}});
    Shape* bomb = makeShape(9, 2);
    bomb->createVideoBomb();
    const auto pieceBlocks = bomb->getBlocks();
    dragTo(bomb, {4, 4});
    log.clear();
    board->onShapePlace(bomb);
    // The deaths are logged inside the call, with no frame stepped. (5, 4) is empty, so the
    // four-cell bomb reports three blocks; MSG_SHAPE_PLACED carries that number here, where an
    // ordinary piece carries its line count.
    EXPECT_EQ(log.types(), (std::vector<int>{kSoundEvent, MSG_BLOCK_CLEARED, MSG_BLOCK_CLEARED,
                                             MSG_BLOCK_CLEARED, MSG_SHAPE_PLACED}));
    EXPECT_EQ(log.events[0].sound, "Audio/bomb.ogg");
    EXPECT_EQ(log.events[1].block.position, centre(4, 4));
    EXPECT_EQ(log.events[4].count, 3);
    EXPECT_TRUE(log.ofType(MSG_LINES_CLEARED).empty());
    for (const auto& block : pieceBlocks) {
        // The bomb's own blocks go back to the pool with the bomb mark removed, so a later piece
        // does not inherit it.
        EXPECT_TRUE(BlockPool::getInstance()->contains(block.get()));
        EXPECT_FALSE(block->isVideoBomb());
    }
    EXPECT_EQ(board->getBlockCount(), 1);
    EXPECT_FALSE(board->isProjectionVisible());
}

TEST_F(PlaceBoardClearingTest, AVideoBombOverEmptyCellsHitsNothing) {
    Shape* bomb = makeShape(9, 2);
    bomb->createVideoBomb();
    drop(bomb, {2, 2});
    EXPECT_EQ(log.types(), (std::vector<int>{kSoundEvent, MSG_SHAPE_PLACED}));
    EXPECT_EQ(log.events[1].count, 0);
    EXPECT_EQ(BlockPool::getInstance()->getFreeCount(), 50u);
}

TEST_F(PlaceBoardClearingTest, AVideoBombOffTheBoardIsRefused) {
    Shape* bomb = makeShape(9, 2);
    bomb->createVideoBomb();
    // With its head at (7, 7) the square would need row 8 and column 8.
    drop(bomb, {7, 7});
    EXPECT_EQ(log.types(), std::vector<int>{MSG_PLACE_FAILED});
    EXPECT_EQ(bomb->getBlocks().size(), 4u);
}

// Row 3 is cleared by a one-block piece in column 0. The bomb at (3, 4) dies after 0.4 s and takes
// its occupied neighbours 0.2 s later, among them the bomb at (2, 4), which takes (1, 4) another
// 0.2 s later. The chain is followed depth first, so (3, 5) is reached through the second bomb's
// square before the first bomb's own walk or the row get to it, and dies with (1, 4).
TEST_F(PlaceBoardClearingTest, BombsGoOffInChainsOneLinkEveryFifthOfASecond) {
    fillRowExcept(3, {0});
    // A dash leaves its cell as it is: row 3, filled before, has to survive the load or the drop
    // would not complete it.
    std::vector<std::string> items(64, "-");
    items[2 * 8 + 4] = "1:2";
    items[3 * 8 + 4] = "1:2";
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ",") + item;
    }
    board->loadBlocksByStr(text);
    fill({{1, 4}, {0, 4}, {5, 4}});
    ASSERT_TRUE(board->getCellBlock(3, 4)->hasBomb());
    ASSERT_TRUE(board->getCellBlock(2, 4)->hasBomb());
    drop(makeShape(0, 2), {3, 0});
    EXPECT_EQ(board->getCellType(1, 4), 0); // emptied at once, dying later
    EXPECT_EQ(board->getCellType(0, 4), 1);
    const auto start = frame();
    stepSeconds(1.0f);

    const auto explosions = log.ofType(MSG_BOMB_EXPLODED);
    ASSERT_EQ(explosions.size(), 2u);
    EXPECT_EQ(explosions[0].frame - start, 24u); // 0.4 s
    EXPECT_EQ(explosions[1].frame - start, 36u); // 0.2 s later
    EXPECT_EQ(explosions[0].position, centre(3, 4));
    EXPECT_EQ(explosions[1].position, centre(2, 4));
    const auto frames = deathFrames(start);
    // The clearing that empties a cell first sets its delay. The row would give (3, 5) 27 frames
    // and the first bomb 36, but the second bomb's square claims it before them and gives 48.
    EXPECT_EQ(frames.at({3, 5}), 48u);
    EXPECT_EQ(frames.at({3, 6}), 30u);
    EXPECT_EQ(frames.at({1, 4}), 48u);
    EXPECT_EQ(frames.count({0, 4}), 0u);
    EXPECT_EQ(frames.count({5, 4}), 0u);
    // The eight cells of row 3 plus (2, 4) and (1, 4); (0, 4) and (5, 4) are two rows away from
    // the nearest bomb.
    EXPECT_EQ(frames.size(), 10u);
}

TEST_F(PlaceBoardClearingTest, AVideoBombSetsOffABombUnderIt) {
    // Nine dashes put the bomb at cell 9, which is (1, 1); the text may stop before the 64th cell.
    board->loadBlocksByStr("-,-,-,-,-,-,-,-,-,4:2");
    fill({{0, 0}, {2, 2}, {2, 3}});
    Shape* bomb = makeShape(0, 2);
    bomb->createVideoBomb();
    drop(bomb, {1, 1});
    EXPECT_EQ(log.ofType(MSG_BLOCK_CLEARED).size(), 1u);
    EXPECT_EQ(log.ofType(MSG_BOMB_EXPLODED).size(), 1u);
    // The count covers the block directly under the piece, not those the chain takes later.
    EXPECT_EQ(log.ofType(MSG_SHAPE_PLACED)[0].count, 1);
    log.clear();
    stepSeconds(0.2f);
    EXPECT_EQ(log.ofType(MSG_BLOCK_CLEARED).size(), 2u); // (0, 0) and (2, 2); (2, 3) is out of reach
    EXPECT_EQ(board->getBlockCount(), 1);
}

TEST_F(PlaceBoardClearingTest, TriggerBombClearsTheSquareAroundACell) {
    fill({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    board->triggerBomb(1, 1, 0.1f);
    // The three cells are emptied within the call, although their blocks are still waiting to die.
    EXPECT_EQ(board->getBlockCount(), 1);
    stepSeconds(0.3f);
    EXPECT_EQ(log.ofType(MSG_BLOCK_CLEARED).size(), 3u);
    EXPECT_EQ(log.ofType(MSG_BLOCK_CLEARED).front().frame, log.ofType(MSG_BLOCK_CLEARED).back().frame);
    // This square reaches back no further than (6, 6), so (3, 3) stays; a centre far off the board
    // hits nothing.
    board->triggerBomb(7, 7, 0);
    board->triggerBomb(-5, 40, 0);
    EXPECT_EQ(board->getBlockCount(), 1);
}

TEST_F(PlaceBoardClearingTest, NoPieceNoMove) {
    dragTo(makeShape(0, 1), {2, 2});
    board->onShapeDragging(nullptr);
    board->onShapePlace(nullptr);
    // Placing a null piece sends no failure message, unlike a piece that cannot be placed.
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(board->isProjectionVisible());
}

TEST_F(PlaceBoardClearingTest, ClearBlockOnAnEmptyOrOffBoardCellDoesNothing) {
    board->clearBlock(3, 3, 0);
    board->clearBlock(-1, 3, 0);
    board->clearBlock(3, 8, 0);
    EXPECT_TRUE(log.events.empty());
}

} // namespace
} // namespace velmora::testing
