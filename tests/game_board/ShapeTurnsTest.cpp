/*
 * Checks the table that says what a quarter turn clockwise does to a piece: which id it becomes,
 * how its blocks are renumbered, and which ids form its group. In a renumbering, entry k is the
 * old index of the block that takes index k. The first tests pin table values and the answers for
 * ids outside 0 to 47; the last one parses the real catalogue and checks by geometry that both
 * agree.
 */
#include "core/ShapeTurns.h"

#include "core/ShapeConfig.h"
#include "engine/platform/FileAccess.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Order = std::vector<std::size_t>;

TEST(ShapeTurns, OneBlockPieceAndUnknownIdsDoNotTurn) {
    EXPECT_FALSE(ShapeTurns::successor(0).has_value());
    EXPECT_FALSE(ShapeTurns::successor(-1).has_value());
    EXPECT_FALSE(ShapeTurns::successor(48).has_value());
    // An unknown id keeps the blocks in their order, so a caller still gets a full list of valid
    // indices.
    EXPECT_EQ(ShapeTurns::blockOrderAfterTurn(48, 3), (Order{0, 1, 2}));
}

TEST(ShapeTurns, FourTurnsComeBackToTheStart) {
    for (int id = 1; id < 48; ++id) {
        int turned = id;
        for (int turn = 0; turn < 4; ++turn) {
            // value() throws if an id has no successor, so a gap in the table fails the test.
            // Groups of two, such as 1 and 2, pass through their cycle twice in four turns.
            turned = ShapeTurns::successor(turned).value();
        }
        EXPECT_EQ(turned, id);
    }
    EXPECT_EQ(ShapeTurns::successor(3), 4);
    EXPECT_EQ(ShapeTurns::successor(6), 3);
    EXPECT_EQ(ShapeTurns::successor(27), 30);
}

TEST(ShapeTurns, Renumberings) {
    EXPECT_EQ(ShapeTurns::blockOrderAfterTurn(1, 3), (Order{0, 1, 2}));
    EXPECT_EQ(ShapeTurns::blockOrderAfterTurn(2, 3), (Order{2, 1, 0}));
    EXPECT_EQ(ShapeTurns::blockOrderAfterTurn(43, 3), (Order{0, 1, 2}));
    EXPECT_EQ(ShapeTurns::blockOrderAfterTurn(44, 3), (Order{2, 1, 0}));
    // Old block 3 comes first and the others move up by one, which is a quarter of the way round
    // four cells.
    EXPECT_EQ(ShapeTurns::blockOrderAfterTurn(9, 4), (Order{3, 0, 1, 2}));
    // Block 0 keeps its index while the other eight shift by two places, a quarter of the way
    // round: old block 7 takes index 1.
    EXPECT_EQ(ShapeTurns::blockOrderAfterTurn(18, 9), (Order{0, 7, 8, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ShapeTurns::blockOrderAfterTurn(47, 5), (Order{0, 4, 1, 2, 3}));
    // Fewer blocks than the piece has cells (an odd catalogue) must not break the renumbering.
    EXPECT_EQ(ShapeTurns::blockOrderAfterTurn(18, 2), (Order{0, 1}));
    EXPECT_TRUE(ShapeTurns::blockOrderAfterTurn(9, 0).empty());
}

TEST(ShapeTurns, RotateTypeListsNameTheWholeGroup) {
    EXPECT_EQ(ShapeTurns::rotateTypeList(0), (std::vector<int>{0}));
    EXPECT_EQ(ShapeTurns::rotateTypeList(21), (std::vector<int>{19, 24, 21, 26}));
    EXPECT_EQ(ShapeTurns::rotateTypeList(37), (std::vector<int>{35, 36, 37, 38}));
    EXPECT_TRUE(ShapeTurns::rotateTypeList(48).empty());
    EXPECT_TRUE(ShapeTurns::rotateTypeList(-1).empty());
    for (int id = 0; id < 48; ++id) {
        const auto group = ShapeTurns::rotateTypeList(id);
        EXPECT_NE(std::find(group.begin(), group.end(), id), group.end());
        // Id 0 has no successor, and dereferencing an empty optional is undefined.
        if (id > 0) {
            EXPECT_NE(std::find(group.begin(), group.end(), *ShapeTurns::successor(id)), group.end());
        }
    }
}

// The shipped catalogue and the table must agree: block k, renumbered and turned a quarter turn
// clockwise about the piece's origin, lands on cell k of the turned piece (so a star stays on its block).
TEST(ShapeTurns, RenumberedBlocksLandOnTheTurnedPiecesCells) {
    engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
    ShapeConfig& config = *ShapeConfig::getInstance();
    ASSERT_TRUE(config.parse());
    for (int id = 1; id < 48; ++id) {
        ShapeData from;
        ShapeData to;
        config.getShapeData(id, &from);
        config.getShapeData(*ShapeTurns::successor(id), &to);
        // Equal counts are required before the loop below uses one index for both pieces.
        ASSERT_EQ(from.coords.size(), to.coords.size()) << id;
        const Order order = ShapeTurns::blockOrderAfterTurn(id, from.coords.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            // Here order[k] picks the old block, and the turned position of that block is compared
            // with cell k of the next piece.
            const engine::Vec2 before = from.positionOf(from.coords[order[k]]);
            const engine::Vec2 turned{before.y, -before.x};
            const engine::Vec2 target = to.positionOf(to.coords[k]);
            EXPECT_NEAR(turned.x, target.x, 1e-3) << "id " << id << " block " << k;
            EXPECT_NEAR(turned.y, target.y, 1e-3) << "id " << id << " block " << k;
        }
    }
    // The catalogue is a singleton; destroying it keeps the parsed data from reaching other tests.
    ShapeConfig::destroyInstance();
}

} // namespace
} // namespace velmora
