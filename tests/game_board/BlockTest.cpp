/*
 * Follows blocks from BlockPool onto the board, through greying, additions and death, and back
 * into the pool. Time passes when a test steps the harness, so delays and fades are checked at
 * chosen moments. Messages sent by a dying block land in the fixture's log in sending order, and
 * most checks on death read that log. The pool hands the same objects out again, so several tests
 * make sure that nothing from a block's earlier use survives its return.
 */
#include "BoardWorld.h"
#include "core/BlockPool.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/actions/ScaleTo.h"
#include "engine/draw/SpriteFrameCache.h"
#include "modes/GameBomb.h"
#include "modes/GameStar.h"

namespace velmora::testing {
namespace {

using BlockTest = BoardWorld;

// Tests compare frames by pointer, so a match means the very frame held by the cache.
engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

// A block standing on the board, as a dropped piece leaves it.
engine::RefPtr<Block> blockOn(engine::Node& parent, int type = 3) {
    // The parent keeps the block alive after the caller's reference is gone. The odd position is
    // easy to recognise in the messages checked later.
    engine::RefPtr<Block> block = BlockPool::getInstance()->get(type);
    block->setPosition(41, -123);
    parent.addChild(block);
    return block;
}

// Children are listed back to front: grey, then colour, then whatever is added on top. The grey
// sprite starts both hidden and fully transparent.
TEST_F(BlockTest, IsBuiltWithGreyColourAndHolderInDrawOrder) {
    engine::RefPtr<Block> block = BlockPool::getInstance()->get(1);
    ASSERT_EQ(block->getChildrenCount(), 3u);
    EXPECT_EQ(block->getChildren()[0].get(), block->getGraySprite());
    EXPECT_EQ(block->getChildren()[1].get(), block->getColorSprite());
    EXPECT_EQ(block->getChildren()[2].get(), block->getAdditionHolder());
    EXPECT_FALSE(block->getGraySprite()->isVisible());
    EXPECT_EQ(block->getGraySprite()->getOpacity(), 0);
    EXPECT_EQ(block->getColorSprite()->getSpriteFrame(), frameNamed("game_block_1.png"));
    EXPECT_FALSE(block->isGray());
}

// The pool is thrown away along with the frames, because blocks it already holds were built with
// pictures. A new block then has one child instead of three, and greying and resetting must cope
// without the sprites.
TEST_F(BlockTest, WithoutItsPicturesABlockStillWorks) {
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    BlockPool::destroyInstance();
    engine::RefPtr<Block> block = BlockPool::getInstance()->get(4);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->getChildrenCount(), 1u);
    EXPECT_EQ(block->getBlockSprite(), nullptr);
    block->setGray(true, 0, 0.7f);
    block->resetState();
    EXPECT_EQ(block->getBlockType(), 4);
}

// Types run from 1 to 7. Values outside are ignored and leave both the type and the picture alone;
// setting the current type, 3, changes nothing either.
TEST_F(BlockTest, SetTypeTakesOnlyTheSevenColours) {
    engine::RefPtr<Block> block = BlockPool::getInstance()->get(3);
    for (int ignored : {0, 8, -1, 3}) {
        block->setType(ignored);
        EXPECT_EQ(block->getBlockType(), 3);
        EXPECT_EQ(block->getColorSprite()->getSpriteFrame(), frameNamed("game_block_3.png"));
    }
    block->setType(7);
    EXPECT_EQ(block->getBlockType(), 7);
    EXPECT_EQ(block->getColorSprite()->getSpriteFrame(), frameNamed("game_block_7.png"));
}

// The arguments are the delay and the colour's fade time. At 0.65 s the grey, which needs 0.1 s
// after the 0.5 s delay, is complete, while the colour is only 0.15 s into its 0.7 s.
TEST_F(BlockTest, GreyingFadesTheColourOutAfterTheDelayAndTheGreyInQuickly) {
    engine::RefPtr<Block> block = blockOn(*board);
    block->setGray(true, 0.5f, 0.7f);
    EXPECT_TRUE(block->isGray());
    EXPECT_TRUE(block->getGraySprite()->isVisible());
    stepSeconds(0.45f);
    EXPECT_EQ(block->getColorSprite()->getOpacity(), 255);
    EXPECT_EQ(block->getGraySprite()->getOpacity(), 0);
    stepSeconds(0.2f);
    EXPECT_EQ(block->getGraySprite()->getOpacity(), 255); // over 0.1 s, not the colour's 0.7 s
    EXPECT_GT(block->getColorSprite()->getOpacity(), 0);
    EXPECT_LT(block->getColorSprite()->getOpacity(), 255);
    // A second call while greying changes nothing, so the fade is not started again.
    block->setGray(true, 0.5f, 0.7f);
    // This reaches 1.25 s, just past the end of the fade at 1.2 s. Had the second call restarted
    // it, the new delay would have run until 1.15 s and the colour would still be visible.
    stepSeconds(0.6f);
    EXPECT_EQ(block->getColorSprite()->getOpacity(), 0);
}

// The delay of 0.2 s and the fade of 0.3 s end at 0.5 s. The checks at 0.4 s and 0.55 s lie on
// either side, so the grey must stay visible until the fade is over.
TEST_F(BlockTest, UngreyingWithADurationHidesTheGreyAtTheEnd) {
    engine::RefPtr<Block> block = blockOn(*board);
    block->setGray(true, 0, 0);
    EXPECT_EQ(block->getColorSprite()->getOpacity(), 0);
    EXPECT_EQ(block->getGraySprite()->getOpacity(), 255);
    block->setGray(false, 0.2f, 0.3f);
    stepSeconds(0.4f);
    EXPECT_TRUE(block->getGraySprite()->isVisible());
    stepSeconds(0.15f);
    EXPECT_FALSE(block->getGraySprite()->isVisible());
    EXPECT_EQ(block->getGraySprite()->getOpacity(), 0);
    EXPECT_EQ(block->getColorSprite()->getOpacity(), 255);
}

// A duration of zero skips the 0.4 s delay as well. It must also stop the running fade, or that
// would go on lowering the colour's opacity afterwards.
TEST_F(BlockTest, UngreyingWithoutDurationIsImmediateWhateverTheDelay) {
    engine::RefPtr<Block> block = blockOn(*board);
    block->setGray(true, 0, 0.7f);
    block->setGray(false, 0.4f, 0);
    EXPECT_FALSE(block->isGray());
    EXPECT_EQ(block->getColorSprite()->getOpacity(), 255);
    EXPECT_FALSE(block->getGraySprite()->isVisible());
    stepSeconds(1.0f); // the stopped fade does not come back
    EXPECT_EQ(block->getColorSprite()->getOpacity(), 255);
}

// With no delay the message is sent and the block is off the board and in the pool before die()
// returns. The message carries the type and position the block had on the board.
TEST_F(BlockTest, DyingAtOnceReportsBeforeReturning) {
    engine::RefPtr<Block> block = blockOn(*board, 6);
    block->die(0);
    ASSERT_EQ(log.types(), std::vector<int>{MSG_BLOCK_CLEARED});
    EXPECT_EQ(log.events[0].block.blockType, 6);
    EXPECT_EQ(log.events[0].block.position, engine::Vec2(41, -123));
    EXPECT_TRUE(BlockPool::getInstance()->contains(block.get()));
    EXPECT_EQ(block->getParent(), nullptr);
}

// At 60 frames a second 0.3 s is 18 frames: nothing after 17, the report on the next. The extra 30
// frames show that it is sent once only.
TEST_F(BlockTest, DyingLaterReportsAfterExactlyTheDelay) {
    engine::RefPtr<Block> block = blockOn(*board);
    const auto start = frame();
    block->die(0.3f);
    harness.step(17);
    EXPECT_TRUE(log.events.empty());
    harness.step(1);
    ASSERT_EQ(log.ofType(MSG_BLOCK_CLEARED).size(), 1u);
    EXPECT_EQ(log.events[0].frame, start + 18);
    harness.step(30);
    EXPECT_EQ(log.events.size(), 1u);
}

// forceDie() puts the block in the pool at once and drops the pending report. The test runs 35
// frames in all, well past the 18 the delay would take.
TEST_F(BlockTest, ForcedDeathCancelsTheReport) {
    engine::RefPtr<Block> block = blockOn(*board);
    block->die(0.3f);
    harness.step(5);
    block->forceDie();
    EXPECT_TRUE(BlockPool::getInstance()->contains(block.get()));
    harness.step(30);
    EXPECT_TRUE(log.events.empty());
}

// Last in, first out means the pool returns the same block, which the assertion confirms. If its
// delayed death were still pending, it would fire on the block's new life within these 40 frames.
TEST_F(BlockTest, APendingDeathDoesNotFollowTheBlockIntoThePool) {
    engine::RefPtr<Block> block = blockOn(*board);
    block->die(0.3f);
    BlockPool::getInstance()->put(block.get());
    // Out again and back on the board before the old delay has passed.
    engine::RefPtr<Block> again = BlockPool::getInstance()->get(2);
    ASSERT_EQ(again, block);
    board->addChild(again);
    harness.step(40);
    EXPECT_TRUE(log.events.empty());
}

// The star's message follows the block's own. Its payload is a bare pointer, valid here because
// the test holds a reference to the star.
TEST_F(BlockTest, AStarIsReleasedAtTheBlocksPosition) {
    engine::RefPtr<Block> block = blockOn(*board);
    engine::RefPtr<GameStar> star = GameStar::create();
    star->setName("star");
    block->addition(star);
    EXPECT_TRUE(block->hasStar());
    block->die(0);
    ASSERT_EQ(log.types(), (std::vector<int>{MSG_BLOCK_CLEARED, MSG_STAR_RELEASED}));
    EXPECT_EQ(log.events[1].payload, star.get());
    EXPECT_EQ(log.events[1].position, engine::Vec2(41, -123));
    // Nobody took the star over, so it went with the block's additions.
    EXPECT_EQ(star->getParent(), nullptr);
}

// Messages are delivered during die(), so a receiver can move the star before the block drops its
// additions. The star arrives already placed: the taker sets no position, yet it is found at the
// block's.
TEST_F(BlockTest, AReceiverMayTakeTheStarOver) {
    engine::RefPtr<Block> block = blockOn(*board);
    engine::RefPtr<GameStar> star = GameStar::create();
    star->setName("star");
    block->addition(star);
    struct Taker : IMessageHandler {
        engine::Node* effects = nullptr;
        bool handleMessage(const Telegram& telegram) override {
            if (telegram.type == MSG_STAR_RELEASED) {
                // The reference is taken before the star leaves its parent, which may have been
                // its only owner.
                engine::RefPtr<engine::Node> taken(static_cast<GameStar*>(telegram.payload));
                taken->removeFromParent(false);
                effects->addChild(taken, 2);
            }
            return true;
        }
    } taker;
    taker.effects = scene.get();
    MessageDispatcher::getInstance()->attach(&taker);
    block->die(0);
    // The taker lives on the stack, so it must be detached before the test returns.
    MessageDispatcher::getInstance()->detach(&taker);
    EXPECT_EQ(star->getParent(), scene.get());
    EXPECT_EQ(star->getPosition(), engine::Vec2(41, -123));
    EXPECT_FALSE(block->hasStar());
}

// Each addition is announced after the block's own message. When a block carries both, the star is
// announced and the bomb's explosion is not.
TEST_F(BlockTest, ABombExplodesAtTheBlocksPositionAndAStarWinsOverABomb) {
    engine::RefPtr<Block> bombBlock = blockOn(*board);
    engine::RefPtr<GameBomb> bomb = GameBomb::create();
    bomb->setName("bomb");
    bombBlock->addition(bomb);
    bombBlock->die(0);
    ASSERT_EQ(log.types(), (std::vector<int>{MSG_BLOCK_CLEARED, MSG_BOMB_EXPLODED}));
    EXPECT_EQ(log.events[1].position, engine::Vec2(41, -123));

    log.clear();
    engine::RefPtr<Block> both = blockOn(*board);
    engine::RefPtr<GameStar> star = GameStar::create();
    star->setName("star");
    both->addition(star);
    engine::RefPtr<GameBomb> second = GameBomb::create();
    second->setName("bomb");
    both->addition(second);
    both->die(0);
    EXPECT_EQ(log.types(), (std::vector<int>{MSG_BLOCK_CLEARED, MSG_STAR_RELEASED}));
}

// A plain sprite named "videoBomb" is enough to make the block a video bomb, and its frame then
// replaces the block's own as the result of getBlockSprite(). Adding null leaves the holder
// unchanged.
TEST_F(BlockTest, TheProjectionPictureIsTheVideoBombMarkerWhenThereIsOne) {
    engine::RefPtr<Block> block = BlockPool::getInstance()->get(5);
    EXPECT_EQ(block->getBlockSprite(), frameNamed("game_block_5.png"));
    engine::RefPtr<engine::Sprite> marker =
        engine::Sprite::createWithSpriteFrame(frameNamed("game_power_bg.png"));
    marker->setName("videoBomb");
    block->addition(marker);
    EXPECT_TRUE(block->isVideoBomb());
    EXPECT_EQ(block->getBlockSprite(), frameNamed("game_power_bg.png"));
    block->addition(nullptr);
    EXPECT_EQ(block->getAdditionHolder()->getChildrenCount(), 1u);
}

// Everything the reset should undo is set up first: grey, scale, an addition and a running action.
// Position, type and visibility are left to whoever places the block next.
TEST_F(BlockTest, ResetStateRestoresLooksButKeepsPlaceTypeAndVisibility) {
    engine::RefPtr<Block> block = blockOn(*board, 4);
    block->setGray(true, 0, 0);
    block->setScale(0.9f);
    block->setVisible(false);
    block->addition(GameBomb::create());
    block->runAction(engine::ScaleTo::create(1, 2));
    block->resetState();
    EXPECT_FALSE(block->isGray());
    EXPECT_EQ(block->getScale(), 1);
    EXPECT_EQ(block->getColorSprite()->getOpacity(), 255);
    EXPECT_FALSE(block->getGraySprite()->isVisible());
    EXPECT_EQ(block->getAdditionHolder()->getChildrenCount(), 0u);
    EXPECT_EQ(block->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(block->getPosition(), engine::Vec2(41, -123));
    EXPECT_EQ(block->getBlockType(), 4);
    EXPECT_FALSE(block->isVisible());
}

// Two blocks are out, so 48 are free. Putting b back twice counts once, which gives 50 and not 51,
// and b comes out before a because it went in last. The created count stays at 50, as no new block
// was needed.
TEST_F(BlockTest, ThePoolIsLastInFirstOutAndKeepsEachBlockOnce) {
    BlockPool& pool = *BlockPool::getInstance();
    ASSERT_EQ(pool.getFreeCount(), 50u);
    engine::RefPtr<Block> a = pool.get(1);
    engine::RefPtr<Block> b = pool.get(2);
    EXPECT_EQ(pool.getFreeCount(), 48u);
    pool.put(a.get());
    pool.put(b.get());
    pool.put(b.get());
    EXPECT_EQ(pool.getFreeCount(), 50u);
    EXPECT_EQ(pool.get(3), b);
    EXPECT_EQ(pool.get(3), a);
    EXPECT_EQ(pool.getCreatedCount(), 50u);
}

// After the 50 prepared blocks are taken, the next request builds one more instead of failing, and
// the created count rises to 51.
TEST_F(BlockTest, AnEmptyPoolStillGivesBlocksOfTheAskedColour) {
    BlockPool& pool = *BlockPool::getInstance();
    std::vector<engine::RefPtr<Block>> taken;
    for (int i = 0; i < 50; ++i) {
        taken.push_back(pool.get(1));
    }
    engine::RefPtr<Block> extra = pool.get(6);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->getBlockType(), 6);
    EXPECT_EQ(pool.getCreatedCount(), 51u);
}

// When the inner scope ends, the board alone keeps the block alive. put() takes it off the board,
// so the pool must hold its own reference by then; a count of 1 shows that this is the only one
// left.
TEST_F(BlockTest, APooledBlockStaysAliveWithoutAParentAndPutResetsIt) {
    BlockPool& pool = *BlockPool::getInstance();
    Block* raw = nullptr;
    {
        engine::RefPtr<Block> block = blockOn(*board);
        raw = block.get();
        block->setScale(0.9f);
        block->addition(GameBomb::create());
    }
    pool.put(raw);
    EXPECT_EQ(raw->getParent(), nullptr);
    EXPECT_EQ(raw->referenceCount(), 1u);
    EXPECT_EQ(raw->getScale(), 1);
    EXPECT_FALSE(raw->hasBomb());
}

} // namespace
} // namespace velmora::testing
