/*
 * Checks one piece through its life: filled with blocks from the pool, turned, marked as a video
 * bomb, and emptied again. Pieces come from the fixture's makeShape(), and the pool's free count,
 * 50 before any piece is made, shows whether blocks were taken or given back. Turns run over
 * frames, so the tests step the clock and then read the message log, where sounds and rotation
 * messages appear in order with their frame numbers. Block positions are relative to the piece's
 * own origin.
 */
#include "BoardWorld.h"
#include "core/BlockPool.h"
#include "core/MessageType.h"
#include "core/ShapeConfig.h"
#include "engine/draw/SpriteFrameCache.h"
#include "modes/GameStar.h"
#include "shell/UserData.h"

namespace velmora::testing {
namespace {

class ShapeTest : public BoardWorld {
protected:
    // Runs one turn to its end: 0.1 s is six frames at 60 per second, and the rotation message is
    // posted on the sixth.
    void turn(Shape& shape) {
        shape.rotateOnce();
        stepSeconds(0.1f);
    }
};

std::vector<engine::Vec2> positionsOf(const Shape& shape) {
    std::vector<engine::Vec2> positions;
    for (const auto& block : shape.getBlocks()) {
        positions.push_back(block->getPosition());
    }
    return positions;
}

TEST_F(ShapeTest, CreateNextLaysTheBlocksOutAroundTheHead) {
    Shape* shape = makeShape(19, 5); // an L of three rows: head (-41, 82)
    EXPECT_EQ(shape->getShapeType(), 19);
    EXPECT_EQ(shape->getBlockType(), 5);
    EXPECT_EQ(shape->getRowCount(), 3);
    // Cells are 82 units apart and the piece is centred on its origin. Three rows therefore lie at
    // y = 82, 0 and -82, and two columns at x = -41 and 41.
    EXPECT_EQ(positionsOf(*shape), (std::vector<engine::Vec2>{{-41, 82}, {-41, 0}, {-41, -82}, {41, -82}}));
    for (const auto& block : shape->getBlocks()) {
        EXPECT_EQ(block->getParent(), shape);
        EXPECT_EQ(block->getBlockType(), 5);
    }
    // Four of the 50 pooled blocks are now in the piece.
    EXPECT_EQ(BlockPool::getInstance()->getFreeCount(), 46u);
}

TEST_F(ShapeTest, AnUnknownIdGivesTheOneBlockPiece) {
    // Catalogue ids end at 47, so 48 is the first one past the end; it falls back to the single
    // block instead of leaving the piece empty.
    Shape* shape = makeShape(48, 2);
    ASSERT_EQ(shape->getBlocks().size(), 1u);
    EXPECT_EQ(shape->getBlocks()[0]->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(shape->getRowCount(), 1);
}

TEST_F(ShapeTest, RefillingAFilledShapeGivesTheOldBlocksBack) {
    Shape* shape = makeShape(18, 1);
    // The piece is not cleared beforehand: createNext() must itself return the nine old blocks
    // before it takes one, which leaves 50 - 1 = 49 free.
    shape->createNext(0, 3);
    EXPECT_EQ(shape->getBlocks().size(), 1u);
    EXPECT_EQ(shape->getChildrenCount(), 1u);
    EXPECT_EQ(BlockPool::getInstance()->getFreeCount(), 49u);
}

TEST_F(ShapeTest, ClearDataForgetsThePieceButNotItsId) {
    Shape* shape = makeShape(9, 1);
    // Emptiness is judged by the block list and not by the children, so after clearData() the
    // piece counts as empty while its four blocks still hang under it. Only forceClear() also
    // detaches them and returns them to the pool.
    shape->clearData();
    EXPECT_TRUE(shape->isEmpty());
    EXPECT_EQ(shape->getRowCount(), 0);
    EXPECT_TRUE(shape->getShapeData().coords.empty());
    EXPECT_EQ(shape->getShapeData().headPos, engine::Vec2(0, 0));
    EXPECT_EQ(shape->getShapeType(), 9);
    EXPECT_EQ(shape->getChildrenCount(), 4u); // the blocks themselves are left alone
}

TEST_F(ShapeTest, ForceClearReturnsTheBlocksAndStopsTheTurn) {
    Shape* shape = makeShape(3, 1);
    shape->rotateOnce();
    // Three frames is halfway through the six-frame turn, so the piece is caught at an angle with
    // its end still pending.
    harness.step(3);
    shape->forceClear();
    EXPECT_TRUE(shape->isEmpty());
    EXPECT_EQ(shape->getChildrenCount(), 0u);
    EXPECT_EQ(shape->getRotation(), 0);
    EXPECT_FALSE(shape->isRotating());
    EXPECT_EQ(BlockPool::getInstance()->getFreeCount(), 50u);
    // Ten more frames go well past the point where the turn would have ended; a callback left
    // running would post its message here.
    harness.step(10);
    EXPECT_TRUE(log.ofType(MSG_SHAPE_ROTATED).empty());
}

TEST_F(ShapeTest, SelectableUnlessEmptyTurningOrGrey) {
    Shape* empty = makeShape(-1);
    EXPECT_FALSE(empty->isSelectable());
    Shape* shape = makeShape(7, 1);
    EXPECT_TRUE(shape->isSelectable());
    // One grey block is enough to make the whole piece unselectable.
    shape->getBlocks()[2]->setGray(true, 0, 0);
    EXPECT_FALSE(shape->isSelectable());
    shape->createVideoBomb();
    EXPECT_TRUE(shape->isSelectable()); // a video bomb is picked up even when greyed
    // A turn in progress outranks the video bomb exception, so the piece cannot be picked up
    // halfway round.
    shape->rotateOnce();
    EXPECT_FALSE(shape->isSelectable());
}

TEST_F(ShapeTest, TurningTheOneBlockPiecePlaysTheSoundAndChangesNothing) {
    Shape* shape = makeShape(0, 4);
    turn(*shape);
    EXPECT_EQ(shape->getShapeType(), 0);
    EXPECT_EQ(shape->getRotation(), 0);
    EXPECT_FALSE(shape->isRotating());
    // No frames need to pass beyond the turn's own, and no rotation message follows the sound:
    // listeners are told of a turn only when the piece really changed.
    ASSERT_EQ(log.types(), std::vector<int>{kSoundEvent});
    EXPECT_EQ(log.events[0].sound, "Audio/dropBack.ogg");
}

TEST_F(ShapeTest, FourTurnsWalkTheGroupWithOneMessageEach) {
    Shape* shape = makeShape(3, 4);
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        log.clear();
        const auto start = frame();
        shape->rotateOnce();
        // Nothing is logged for five frames. The sound and the message then arrive together on the
        // sixth, sound first, and by then the piece already has its new id.
        harness.step(5);
        EXPECT_TRUE(log.events.empty());
        EXPECT_TRUE(shape->isRotating());
        harness.step(1);
        ASSERT_EQ(log.types(), (std::vector<int>{kSoundEvent, MSG_SHAPE_ROTATED})) << "turn " << i;
        EXPECT_EQ(log.events[1].frame, start + 6);
        EXPECT_EQ(log.events[1].payload, shape);
        ids.push_back(shape->getShapeType());
    }
    EXPECT_EQ(ids, (std::vector<int>{4, 5, 6, 3}));
}

TEST_F(ShapeTest, ATurnRequestDuringTheTurnIsIgnored) {
    Shape* shape = makeShape(3, 4);
    shape->rotateOnce();
    harness.step(3);
    shape->rotateOnce();
    // A queued second turn would have ended by frame 12. After 23 frames the id is still 4, so the
    // request was dropped and not postponed.
    harness.step(20);
    EXPECT_EQ(shape->getShapeType(), 4);
    EXPECT_EQ(log.ofType(MSG_SHAPE_ROTATED).size(), 1u);
}

TEST_F(ShapeTest, WithTheSoundOffATurnIsSilent) {
    UserData::getInstance()->setSoundOn(false);
    Shape* shape = makeShape(3, 4);
    turn(*shape);
    EXPECT_EQ(log.types(), std::vector<int>{MSG_SHAPE_ROTATED});
}

TEST_F(ShapeTest, TurningTwoAndBackKeepsTheStarOnItsCell) {
    Shape* shape = makeShape(1, 2);
    Block* starred = shape->getBlocks()[1].get();
    engine::RefPtr<GameStar> star = GameStar::create();
    star->setName("star");
    starred->addition(star);
    EXPECT_EQ(starred->getPosition(), engine::Vec2(41, 0)); // the right-hand block
    turn(*shape);
    EXPECT_EQ(shape->getShapeType(), 2);
    EXPECT_EQ(shape->getRowCount(), 2);
    EXPECT_EQ(starred->getPosition(), engine::Vec2(0, -41)); // turned down
    turn(*shape);
    EXPECT_EQ(shape->getShapeType(), 1);
    // A clockwise quarter turn takes (x, y) to (y, -x), so the block went from (41, 0) to (0, -41)
    // and then to (-41, 0). That is the cell of index 0, so the list has to be reordered for the
    // star to stay with its block.
    EXPECT_EQ(shape->getBlocks()[0].get(), starred); // the list was reversed
    EXPECT_EQ(starred->getPosition(), engine::Vec2(-41, 0));
    EXPECT_TRUE(starred->hasStar());
}

// Every block, with whatever it carries, ends where a quarter turn clockwise takes it.
TEST_F(ShapeTest, EveryTurnMovesEachBlockWhereTheTurnTakesIt) {
    // Id 0 is left out because the single block does not turn.
    for (int id = 1; id < 48; ++id) {
        Shape* shape = makeShape(id, 3);
        // This is a copy of the list, because a turn may reorder the piece's own. Index k then
        // still means the same block before and after.
        const auto blocks = shape->getBlocks();
        std::vector<engine::Vec2> expected;
        for (const auto& block : blocks) {
            const engine::Vec2 p = block->getPosition();
            expected.push_back({p.y, -p.x});
        }
        turn(*shape);
        ASSERT_EQ(shape->getBlocks().size(), blocks.size());
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            if (id == 44) {
                continue; // the diagonal pair turns back without renumbering; its blocks swap cells
            }
            EXPECT_EQ(blocks[k]->getPosition(), expected[k]) << "id " << id << " block " << k;
        }
        // Giving the blocks back keeps the loop from holding the blocks of all 47 pieces at once.
        shape->forceClear();
    }
}

TEST_F(ShapeTest, RotateTypeListsOutsideTheCatalogueAreEmpty) {
    EXPECT_TRUE(Shape::getRotateTypeList(48).empty());
    EXPECT_TRUE(Shape::getRotateTypeList(-1).empty());
    // The list starts at the group's first id, 20, and not at the id asked for.
    EXPECT_EQ(Shape::getRotateTypeList(22), (std::vector<int>{20, 25, 22, 23}));
}

TEST_F(ShapeTest, AVideoBombMarksEveryBlockWithABlinkingMask) {
    Shape* shape = makeShape(9, 2);
    EXPECT_FALSE(shape->isVideoBomb());
    shape->createVideoBomb();
    EXPECT_TRUE(shape->isVideoBomb());
    std::vector<engine::Node*> masks;
    for (const auto& block : shape->getBlocks()) {
        ASSERT_TRUE(block->isVideoBomb());
        engine::Node* marker = block->getAdditionHolder()->getChildByName("videoBomb");
        ASSERT_EQ(marker->getChildrenCount(), 1u);
        masks.push_back(marker->getChildren()[0].get());
        EXPECT_EQ(masks.back()->getPosition(), engine::Vec2(39, 39));
        EXPECT_EQ(masks.back()->getOpacity(), 200);
    }
    // The mask fades from 200 to 0 in 0.6 s and back in another 0.6 s. The last step, to 1.5 s,
    // finds it between the two values, which shows that the blink repeats.
    stepSeconds(0.6f);
    EXPECT_EQ(masks[0]->getOpacity(), 0);
    stepSeconds(0.6f);
    EXPECT_EQ(masks[0]->getOpacity(), 200);
    stepSeconds(0.3f);
    EXPECT_GT(masks[0]->getOpacity(), 0);
    EXPECT_LT(masks[0]->getOpacity(), 200);
}

TEST_F(ShapeTest, WithoutTheMarkerPictureThereIsNoVideoBomb) {
    // The marker picture is required: without it no marker is attached, and the piece stays an
    // ordinary one.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("game_power_bg.png");
    Shape* shape = makeShape(9, 2);
    shape->createVideoBomb();
    EXPECT_FALSE(shape->isVideoBomb());
}

TEST_F(ShapeTest, WithoutTheMaskPictureTheMarkerStandsAlone) {
    // The mask is optional decoration. The marker alone makes the piece a video bomb, so it is
    // attached without a child.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("game_power_mask.png");
    Shape* shape = makeShape(0, 2);
    shape->createVideoBomb();
    ASSERT_TRUE(shape->isVideoBomb());
    EXPECT_EQ(shape->getBlocks()[0]->getAdditionHolder()->getChildByName("videoBomb")->getChildrenCount(),
              0u);
}

} // namespace
} // namespace velmora::testing
