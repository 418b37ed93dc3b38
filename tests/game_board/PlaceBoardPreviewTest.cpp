/*
 * Checks what the board shows while a piece is dragged: the projection under it, the recoloured
 * lines it would complete, the vibration, and the hint at a single remaining fit. The preview is
 * worked out again when the head moves to another cell, and the colours of the previous one go
 * back, so several tests move between legal and illegal heads. A block's shown colour is kept
 * apart from the cell's stored type, which is what gets saved. Later tests cover fit queries,
 * greying and reset.
 */
#include "BoardWorld.h"
#include "core/BlockPool.h"
#include "core/MessageType.h"
#include "engine/draw/NineSliceSprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "shell/UserData.h"

namespace velmora::testing {
namespace {

class PlaceBoardPreviewTest : public BoardWorld {
protected:
    std::vector<Event> vibrations() const { return log.ofType(kVibrationEvent); }

    int visibleProjections() const {
        int count = 0;
        for (int k = 0; k < PlaceBoard::kPreviewSpriteCount; ++k) {
            count += board->getProjectionSprite(k)->isVisible() ? 1 : 0;
        }
        return count;
    }

    std::vector<engine::Vec2> visibleProjectionPositions() const {
        std::vector<engine::Vec2> positions;
        for (int k = 0; k < PlaceBoard::kPreviewSpriteCount; ++k) {
            if (board->getProjectionSprite(k)->isVisible()) {
                positions.push_back(board->getProjectionSprite(k)->getPosition());
            }
        }
        return positions;
    }

    // The colour each block of the row shows.
    std::vector<int> shownTypesOfRow(int row) const {
        std::vector<int> types;
        for (int col = 0; col < kBoardSize; ++col) {
            const Block* block = board->getCellBlock(row, col);
            // The colour is read from the block and not through getCellType, since a preview
            // changes the first and leaves the second.
            types.push_back(block ? block->getBlockType() : 0);
        }
        return types;
    }

    static engine::Vec2 centre(int row, int col) { return PlaceBoard::getPosByCoord(row, col); }
};

TEST_F(PlaceBoardPreviewTest, LayoutBuiltAtCreation) {
    const auto& children = board->getChildren();
    // A background, 64 cell pictures, then 18 sprites shared between projection and hint. The
    // picture for (row, col) is child 1 + 8 * row + col, so (0, 7) is child 8 and (7, 7) is child
    // 64.
    ASSERT_EQ(children.size(), 1u + 64u + 18u);
    auto* background = dynamic_cast<engine::NineSliceSprite*>(children[0].get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPosition(), engine::Vec2(0, 2));
    EXPECT_EQ(background->getContentSize(), engine::Size(720, 720));
    EXPECT_EQ(background->getCenterRectNormalized(), engine::Rect(0.4f, 0.4f, 0.1f, 0.1f));
    EXPECT_EQ(children[1]->getPosition(), centre(0, 0));
    EXPECT_EQ(children[8]->getPosition(), centre(0, 7));
    EXPECT_EQ(children[64]->getPosition(), centre(7, 7));
    for (int k = 0; k < PlaceBoard::kPreviewSpriteCount; ++k) {
        engine::Sprite* projection = board->getProjectionSprite(k);
        EXPECT_EQ(projection->getLocalZOrder(), 1);
        EXPECT_EQ(projection->getOpacity(), 125);
        EXPECT_FALSE(projection->isVisible());
        EXPECT_EQ(board->getHintSprite(k)->getLocalZOrder(), 0);
        EXPECT_FALSE(board->getHintSprite(k)->isVisible());
    }
    EXPECT_EQ(board->getLastHeadCoord(), (BoardCoord{-1, -1}));
    // Placed blocks draw above the hints and below the projection.
    fill({{0, 0}});
    const auto& after = board->getChildren();
    auto blockAt = std::find_if(after.begin(), after.end(),
                                [](const auto& child) { return dynamic_cast<Block*>(child.get()); });
    auto hint = std::find(after.begin(), after.end(), board->getHintSprite(8));
    auto projection = std::find(after.begin(), after.end(), board->getProjectionSprite(0));
    EXPECT_LT(hint, blockAt);
    EXPECT_LT(blockAt, projection);
}

TEST_F(PlaceBoardPreviewTest, MissingArtStillLeavesAWorkingPreview) {
    // The frames have to go before the board is created, because that is when the background and
    // cell pictures are built. Without art these are left out and just the 18 preview sprites
    // remain.
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    board = PlaceBoard::create();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->getChildrenCount(), 18u);
    scene->addChild(board);
    Shape* piece = makeShape(1, 3);
    dragTo(piece, {4, 4});
    EXPECT_EQ(visibleProjections(), 2);
}

TEST_F(PlaceBoardPreviewTest, OnePreviewPerCell) {
    fillRowExcept(3, {4});
    Shape* piece = makeShape(0, 6);
    dragTo(piece, {3, 4});
    ASSERT_EQ(vibrations().size(), 1u);
    EXPECT_EQ(vibrations()[0].count, 13);
    EXPECT_EQ(board->getLastHeadCoord(), (BoardCoord{3, 4}));
    // Anywhere within the cell's area the head stays on (3, 4): nothing is computed again.
    for (engine::Vec2 nudge : {engine::Vec2{40, 40}, engine::Vec2{-40, -40}, engine::Vec2{40.9f, -40.9f}}) {
        // Cells are 82 units apart, so a head less than 41 from the centre on both axes stays on
        // the cell; 40.9 is just inside.
        dragTo(piece, {3, 4}, nudge);
    }
    EXPECT_EQ(vibrations().size(), 1u);
    // A neighbouring cell is a new preview: the row is no longer completed, so its colour goes back.
    dragTo(piece, {3, 4}, {0, 41.5f});
    // 41.5 is past half a cell, and y grows towards row 0, so the head moves up to row 2.
    EXPECT_EQ(board->getLastHeadCoord(), (BoardCoord{2, 4}));
    EXPECT_EQ(visibleProjectionPositions(), std::vector<engine::Vec2>{centre(2, 4)});
    EXPECT_EQ(shownTypesOfRow(3), (std::vector<int>{1, 1, 1, 1, 0, 1, 1, 1}));
    dragTo(piece, {3, 4});
    // Coming back counts as a new preview although this cell was shown before, hence the second
    // vibration.
    EXPECT_EQ(vibrations().size(), 2u);
    EXPECT_EQ(shownTypesOfRow(3), (std::vector<int>{6, 6, 6, 6, 0, 6, 6, 6}));
}

TEST_F(PlaceBoardPreviewTest, NoProjectionOverOccupiedOrOffBoardCellsAndTheColoursGoBack) {
    fillRowExcept(3, {4, 5});
    Shape* piece = makeShape(1, 5); // two blocks side by side
    const std::vector<int> plain{1, 1, 1, 1, 0, 0, 1, 1};
    const std::vector<int> marked{5, 5, 5, 5, 0, 0, 5, 5};
    struct Step {
        BoardCoord head;
        int projections;
        const std::vector<int>* row3;
    };
    // Legal and illegal heads alternate, so each illegal one starts from a coloured row and has to
    // restore it. (3, 5) runs into the block at (3, 6), (3, 7) runs over the edge, and (-1, 2) and
    // (9, 9) have the head itself off the board.
    for (const Step& step : {Step{{3, 4}, 2, &marked}, Step{{3, 5}, 0, &plain}, Step{{3, 4}, 2, &marked},
                             Step{{3, 7}, 0, &plain}, Step{{3, 4}, 2, &marked}, Step{{-1, 2}, 0, &plain},
                             Step{{3, 4}, 2, &marked}, Step{{9, 9}, 0, &plain}}) {
        dragTo(piece, step.head);
        SCOPED_TRACE(::testing::Message() << "head " << step.head.row << ", " << step.head.col);
        EXPECT_EQ(visibleProjections(), step.projections);
        EXPECT_EQ(shownTypesOfRow(3), *step.row3);
    }
    // Four of the eight steps complete the row; putting the colours back does not vibrate.
    EXPECT_EQ(vibrations().size(), 4u);
    // The projection shows the piece's own picture.
    dragTo(piece, {3, 4});
    EXPECT_EQ(board->getProjectionSprite(0)->getSpriteFrame(), piece->getBlocks()[0]->getBlockSprite());
    EXPECT_EQ(board->getProjectionSprite(1)->getPosition(), centre(3, 5));
}

TEST_F(PlaceBoardPreviewTest, TheHintPulsesAtTheOnlyFitAndStaysPutWhileDragging) {
    BoardCoords all;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            // Leaves (5, 2), (5, 3) and (0, 7) free. The lone cell is too small for the two-block
            // piece, so (5, 2) is its one head.
            if (!(row == 5 && (col == 2 || col == 3)) && !(row == 0 && col == 7)) {
                all.push_back({row, col});
            }
        }
    }
    fill(all);
    Shape* piece = makeShape(1, 2);
    dragTo(piece, {0, 0}); // over occupied cells: no projection, but the single fit is hinted
    EXPECT_EQ(visibleProjections(), 0);
    engine::Sprite* first = board->getHintSprite(0);
    ASSERT_TRUE(first->isVisible());
    EXPECT_TRUE(board->getHintSprite(1)->isVisible());
    EXPECT_FALSE(board->getHintSprite(2)->isVisible());
    EXPECT_EQ(first->getPosition(), centre(5, 2));
    EXPECT_EQ(board->getHintSprite(1)->getPosition(), centre(5, 3));
    // The pulse starts invisible, rises to 255 in 0.6 s and falls back in another 0.6 s, so after
    // 0.3 s it should be near 127.
    EXPECT_EQ(first->getOpacity(), 0);
    stepSeconds(0.3f);
    const int halfWay = first->getOpacity();
    EXPECT_GT(halfWay, 100);
    EXPECT_LT(halfWay, 155);
    // Dragging on neither moves nor restarts it.
    dragTo(piece, {1, 1});
    dragTo(piece, {5, 2});
    EXPECT_EQ(first->getPosition(), centre(5, 2));
    // No time was stepped since halfWay was read, so a restarted pulse would show 0 here.
    EXPECT_EQ(first->getOpacity(), halfWay);
    stepSeconds(0.3f);
    EXPECT_EQ(first->getOpacity(), 255);
    stepSeconds(0.6f);
    EXPECT_EQ(first->getOpacity(), 0);
    // The drop ends it.
    board->onShapePlace(piece);
    EXPECT_FALSE(first->isVisible());
    // Hiding the sprite is not enough: the pulse has to stop too, or it would go on running
    // unseen.
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
}

TEST_F(PlaceBoardPreviewTest, APieceWithSeveralFitsGetsNoHint) {
    Shape* piece = makeShape(9, 2);
    dragTo(piece, {2, 2});
    // The square fits at 7 * 7 = 49 heads on the empty board, and a hint needs exactly one.
    EXPECT_FALSE(board->getHintSprite(0)->isVisible());
}

TEST_F(PlaceBoardPreviewTest, ARowAndAColumnAtOnceAreBothRecolouredWithOneVibration) {
    fillRowExcept(2, {5});
    fillColumnExcept(5, {2});
    Shape* piece = makeShape(0, 6);
    dragTo(piece, {2, 5});
    EXPECT_EQ(vibrations().size(), 1u);
    for (int i = 0; i < kBoardSize; ++i) {
        // The crossing cell (2, 5) is skipped because the piece is not placed yet and no block
        // stands there.
        if (i != 5) {
            EXPECT_EQ(board->getCellBlock(2, i)->getBlockType(), 6) << "row cell " << i;
        }
        if (i != 2) {
            EXPECT_EQ(board->getCellBlock(i, 5)->getBlockType(), 6) << "column cell " << i;
        }
    }
    // The cells keep their own colour for saving and for undoing the preview.
    EXPECT_EQ(board->getCellType(2, 0), 1);
    EXPECT_EQ(board->getSaveStr().substr(0, 4), "0,0,");
    // Two characters per cell put row 2 at offset 2 * 16 = 32; the 0 is the crossing, still empty
    // during the preview.
    EXPECT_EQ(board->getSaveStr().substr(32, 16), "1,1,1,1,1,0,1,1,");
}

TEST_F(PlaceBoardPreviewTest, WithVibrationSwitchedOffTheLinesAreMarkedSilently) {
    UserData::getInstance()->setVibrateOn(false);
    fillRowExcept(3, {4});
    Shape* piece = makeShape(0, 6);
    dragTo(piece, {3, 4});
    EXPECT_TRUE(vibrations().empty());
    // The setting holds back the vibration event but not the recolouring.
    EXPECT_EQ(board->getCellBlock(3, 0)->getBlockType(), 6);
}

TEST_F(PlaceBoardPreviewTest, AVideoBombProjectsOverOccupiedCellsWithoutHintOrColours) {
    fillRowExcept(3, {4});
    fill({{4, 4}});
    Shape* piece = makeShape(0, 6);
    piece->createVideoBomb();
    dragTo(piece, {3, 3}); // occupied
    // An ordinary piece would get no projection here; a bomb needs its cells to be on the board,
    // not to be free.
    EXPECT_EQ(visibleProjections(), 1);
    EXPECT_EQ(board->getProjectionSprite(0)->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName("game_power_bg.png"));
    dragTo(piece, {3, 4}); // would complete the row: no colours, no vibration
    EXPECT_EQ(board->getCellBlock(3, 0)->getBlockType(), 1);
    EXPECT_FALSE(board->getHintSprite(0)->isVisible());
    EXPECT_TRUE(vibrations().empty());
    dragTo(piece, {8, 4}); // off the board
    EXPECT_EQ(visibleProjections(), 0);
}

TEST_F(PlaceBoardPreviewTest, TheTutorialPreviewShowsOnlyAtTheRequiredHead) {
    fillRowExcept(3, {4, 5});
    Shape* piece = makeShape(1, 5);
    const auto guide = [&](BoardCoord head) {
        const engine::Vec2 world = board->convertToWorldSpace(centre(head.row, head.col));
        // The head can lie away from the piece's origin, so headPos is taken off to bring the head
        // onto the cell centre. The result is turned into the tray's space, in which the piece is
        // positioned.
        piece->setPosition(tray->convertToNodeSpace(world - piece->getShapeData().headPos));
        board->onGuideShapeDragging(piece, {3, 4});
    };
    guide({1, 1}); // a legal place, but not the one asked for
    EXPECT_EQ(visibleProjections(), 0);
    guide({3, 4});
    EXPECT_EQ(visibleProjections(), 2);
    EXPECT_EQ(board->getCellBlock(3, 0)->getBlockType(), 5);
    EXPECT_FALSE(board->getHintSprite(0)->isVisible());
    // Leaving the required head takes the projection and the colours away, as an illegal cell does
    // in an ordinary drag.
    guide({3, 3});
    EXPECT_EQ(visibleProjections(), 0);
    EXPECT_EQ(board->getCellBlock(3, 0)->getBlockType(), 1);
}

TEST_F(PlaceBoardPreviewTest, FitTestsOnTheBoard) {
    BoardCoords allButOne;
    for (int k = 0; k < 64; ++k) {
        if (k != 27) {
            allButOne.push_back({k / 8, k % 8});
        }
    }
    fill(allButOne);
    EXPECT_TRUE(board->canPlace(BoardCoords{{0, 0}}));
    EXPECT_FALSE(board->canPlace(BoardCoords{{0, 0}, {0, 1}}));
    // A group is valid when at least one of its shapes fits. Shape 0 is the single block and fits
    // the hole at cell 27, which is (3, 3), while 1, 2 and 9 are too big; an empty group is not
    // valid.
    EXPECT_TRUE(board->isValidGroup({5, 0}));
    EXPECT_FALSE(board->isValidGroup({1, 2, 9}));
    EXPECT_FALSE(board->isValidGroup({}));
    fill({{3, 3}});
    EXPECT_FALSE(board->isValidGroup({0}));
    EXPECT_FALSE(board->canPlace({}));
    board->reset();
    // The diagonal pair needs a row below and a column to the right of its head, leaving 7 * 7 =
    // 49 heads.
    EXPECT_EQ(board->getValidPlaceList(BoardCoords{{0, 0}, {1, 1}}).size(), 49u);
}

TEST_F(PlaceBoardPreviewTest, GreyingTheBoardAndBack) {
    fill({{0, 0}, {3, 4}, {7, 7}});
    // The delays before the fades are random, so a fixed seed keeps the run repeatable.
    std::srand(7);
    board->setBlocksGray(true);
    for (const BoardCoord& cell : BoardCoords{{0, 0}, {3, 4}, {7, 7}}) {
        const Block* block = board->getCellBlock(cell.row, cell.col);
        EXPECT_TRUE(block->isGray());
        EXPECT_TRUE(block->getGraySprite()->isVisible());
    }
    stepSeconds(1.8f); // the longest delay (1 s) and the fade (0.7 s)
    for (const BoardCoord& cell : BoardCoords{{0, 0}, {3, 4}, {7, 7}}) {
        EXPECT_EQ(board->getCellBlock(cell.row, cell.col)->getColorSprite()->getOpacity(), 0);
        EXPECT_EQ(board->getCellBlock(cell.row, cell.col)->getGraySprite()->getOpacity(), 255);
    }
    // Going back has no fade: the checks below pass without stepping any time.
    board->setBlocksGray(false);
    const Block* block = board->getCellBlock(7, 7);
    EXPECT_FALSE(block->isGray());
    EXPECT_EQ(block->getColorSprite()->getOpacity(), 255);
    EXPECT_FALSE(block->getGraySprite()->isVisible());
}

TEST_F(PlaceBoardPreviewTest, ResetEmptiesEveryCellAndSilencesDyingBlocks) {
    fillRowExcept(0, {7});
    fill({{5, 5}, {6, 6}});
    Shape* piece = makeShape(0, 2);
    drop(piece, {0, 7}); // the row is dying now
    log.clear();
    board->reset();
    EXPECT_EQ(board->getBlockCount(), 0);
    // The dying blocks have already left the grid, so the cell count alone would not show that
    // they are gone; the tree and the pool do.
    EXPECT_EQ(countBlocksInTree(*board), 0);
    EXPECT_EQ(board->getGrid().occupiedInRow(5) + board->getGrid().occupiedInRow(6), 0);
    EXPECT_EQ(board->getLastHeadCoord(), (BoardCoord{-1, -1}));
    EXPECT_EQ(BlockPool::getInstance()->getFreeCount(), 50u);
    // Longer than the 0.6 s cap on clearing delays, so a death still pending would show up in the
    // log.
    stepSeconds(1);
    EXPECT_TRUE(log.events.empty());
}

} // namespace
} // namespace velmora::testing
