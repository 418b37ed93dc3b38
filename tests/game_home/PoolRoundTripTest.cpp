#include "HomeTest.h"
#include "core/BlockPool.h"
#include "effects/ClearParticlePool.h"
#include "engine/scene/Node.h"

#include <ostream>

namespace velmora::testing {
namespace {

struct Counts {
    std::size_t freeBlocks;
    std::size_t builtBlocks;
    std::size_t freeBursts;
    std::size_t liveNodes;
    bool operator==(const Counts&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Counts& c) {
        return out << "{free blocks " << c.freeBlocks << ", built " << c.builtBlocks << ", free bursts "
                   << c.freeBursts << ", live nodes " << c.liveNodes << "}";
    }
};

Counts counts() {
    return {BlockPool::getInstance()->getFreeCount(), BlockPool::getInstance()->getCreatedCount(),
            ClearParticlePool::getInstance()->getFreeNodes().size(), engine::Node::getLiveCount()};
}

class PoolRoundTripTest : public HomeTest {
protected:
    void goPlay() {
        game.harness.tap(playButton(0));
        game.harness.stepSeconds(HomeScene::kPlayFadeSeconds + 0.1f);
    }
    void goHome() {
        game.harness.pressBack();
        game.harness.stepSeconds(ClassicScene::kHomeFadeSeconds + 0.1f);
    }
};

// The first trip plays a move, so that every later one resumes a board with blocks on it.
TEST_F(PoolRoundTripTest, AThousandTripsToAGameAndHomeLeaveThePoolsAndTheNodesAsTheFirstDid) {
    startHome();
    goPlay();
    game.harness.stepSeconds(HeadlessClassic::kSettleSeconds);
    game.play(*game.firstFit());
    goHome();
    ASSERT_NE(home(), nullptr);
    const Counts first = counts();
    EXPECT_EQ(first.freeBlocks, first.builtBlocks); // every block is back
    EXPECT_GE(first.freeBlocks, static_cast<std::size_t>(ClassicScene::kBlockPoolSize));
    EXPECT_GE(first.freeBursts, static_cast<std::size_t>(ClassicScene::kParticlePoolSize));

    for (int trip = 2; trip <= 1000; ++trip) {
        goPlay();
        ASSERT_NE(game.scene(), nullptr) << trip;
        goHome();
        ASSERT_NE(home(), nullptr) << trip;
    }
    EXPECT_EQ(counts(), first);
}

// A mode scene that fades into another: the older one leaving must not empty the pools the newer
// one has just filled, so the newer game builds no block while it is played.
TEST_F(PoolRoundTripTest, AGameFadingIntoAnotherLeavesThePoolsFilledForIt) {
    ASSERT_NE(game.start(), nullptr);
    game.harness.stepSeconds(HeadlessClassic::kSettleSeconds);
    game.harness.director().replaceSceneWithFade(ClassicScene::create(), ClassicScene::kHomeFadeSeconds);
    game.harness.stepSeconds(ClassicScene::kHomeFadeSeconds + HeadlessClassic::kSettleSeconds);
    EXPECT_GE(ClearParticlePool::getInstance()->getFreeNodes().size(),
              static_cast<std::size_t>(ClassicScene::kParticlePoolSize));
    const std::size_t built = BlockPool::getInstance()->getCreatedCount();
    EXPECT_GE(BlockPool::getInstance()->getFreeCount(),
              static_cast<std::size_t>(ClassicScene::kBlockPoolSize) - 27);
    for (int move = 0; move < 10; ++move) {
        const std::optional<Move> next = game.firstFit();
        ASSERT_TRUE(next.has_value());
        game.play(*next);
    }
    EXPECT_EQ(BlockPool::getInstance()->getCreatedCount(), built);
}

} // namespace
} // namespace velmora::testing
