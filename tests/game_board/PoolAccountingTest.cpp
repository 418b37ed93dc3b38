#include "BoardWorld.h"
#include "core/BlockPool.h"
#include "core/MessageType.h"
#include "modes/GameBomb.h"
#include "modes/GameStar.h"

#include <random>

namespace velmora::testing {
namespace {

// A pool large enough for a full board and three nine-block pieces, so that a correct game never
// needs to build a block during play.
constexpr int kEnoughBlocks = 64 + 3 * 9 - 50;

class PoolAccountingTest : public BoardWorld {
protected:
    int blocksInPieces() const {
        int count = 0;
        for (const auto& shape : shapes) {
            for (const auto& block : shape->getBlocks()) {
                EXPECT_EQ(block->getParent(), shape.get());
                ++count;
            }
        }
        return count;
    }
};

// Random pieces dragged to random places and dropped, with stars, bombs and video bombs among them:
// blocks move between the pool, the pieces and the board and are never built, lost or doubled.
TEST_F(PoolAccountingTest, BlocksAreRecycledThroughHundredsOfDrops) {
    BlockPool& pool = *BlockPool::getInstance();
    pool.initPool(kEnoughBlocks);
    const std::size_t total = pool.getCreatedCount();
    std::mt19937 random(4242);
    std::uniform_int_distribution<int> pieceId(0, 34);
    std::uniform_int_distribution<int> colour(1, 7);
    std::uniform_int_distribution<int> cell(-1, 8);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> frames(0, 40);
    for (int i = 0; i < 3; ++i) {
        makeShape(-1);
    }
    int placed = 0;
    int refused = 0;
    for (int drop = 0; drop < 400; ++drop) {
        Shape* shape = shapes[drop % 3].get();
        if (shape->isEmpty()) {
            shape->createNext(pieceId(random), colour(random));
            if (percent(random) < 10) {
                shape->createVideoBomb();
            } else if (percent(random) < 30) {
                const auto& blocks = shape->getBlocks();
                Block& carrier = *blocks[static_cast<std::size_t>(percent(random)) % blocks.size()];
                if (percent(random) < 50) {
                    engine::RefPtr<GameStar> star = GameStar::create();
                    star->setName("star");
                    carrier.addition(star);
                } else {
                    engine::RefPtr<GameBomb> bomb = GameBomb::create();
                    bomb->setName("bomb");
                    carrier.addition(bomb);
                }
            }
        }
        BoardCoord head{cell(random), cell(random)};
        const BoardCoords heads = board->getValidPlaceList(shape->getCellOffsets());
        if (!heads.empty() && percent(random) < 70) {
            head = heads[static_cast<std::size_t>(percent(random)) % heads.size()];
        }
        log.clear();
        dragTo(shape, head);
        board->onShapePlace(shape);
        forgetPlacedPieces();
        placed += static_cast<int>(log.ofType(MSG_SHAPE_PLACED).size());
        refused += static_cast<int>(log.ofType(MSG_PLACE_FAILED).size());
        harness.step(frames(random));
        const bool stuck = std::none_of(shapes.begin(), shapes.end(), [&](const auto& piece) {
            return !piece->isEmpty() && board->canPlace(piece->getCellOffsets());
        });
        if (stuck || percent(random) < 2) {
            board->reset();
        }
        const int inTree = countBlocksInTree(*scene);
        ASSERT_EQ(pool.getCreatedCount(), total) << "drop " << drop;
        ASSERT_EQ(pool.getFreeCount() + inTree, total) << "drop " << drop;
        ASSERT_LE(board->getBlockCount() + blocksInPieces(), inTree);
    }
    EXPECT_GT(placed, 200);
    EXPECT_GT(refused, 20);
    // Once every death has happened, every block is in the pool, a piece or a cell.
    stepSeconds(2);
    EXPECT_EQ(pool.getFreeCount() + board->getBlockCount() + blocksInPieces(), total);
}

} // namespace
} // namespace velmora::testing
