// Checks the shipped catalogue against the pieces' turning rules: turning a piece a quarter turn
// clockwise moves its block k onto cell k of the next form, after the block list has been reordered.
#include "core/ShapeConfig.h"
#include "engine/platform/FileAccess.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace velmora {
namespace {

using Positions = std::vector<engine::Vec2>;
using Reordering = std::function<Positions(Positions)>;

// Used where block k already lands on cell k of the next form. The list is passed by value, so a
// reordering works on its own copy.
Positions unchanged(Positions p) {
    return p;
}
Positions reversed(Positions p) {
    // Needed on the way back in a two-form pair. A bar (-41, 0), (41, 0) turns into (0, 41), (0,
    // -41); turning that again gives (41, 0), (-41, 0), the first list backwards.
    std::reverse(p.begin(), p.end());
    return p;
}
Positions lastToFront(Positions p) {
    // Rotating through reverse iterators moves the last element to the front: a, b, c, d becomes
    // d, a, b, c. On the square, the lower left block then comes first and turns onto the upper
    // left cell, which is cell 0.
    std::rotate(p.rbegin(), p.rbegin() + 1, p.rend());
    return p;
}
// b0, bn-2, bn-1, b1, ..., bn-3
Positions lastTwoBehindFirst(Positions p) {
    // For a centre with a ring of eight: a quarter turn carries the ring on by two places while
    // the centre stays. Block 7 at (-82, -82) moves to index 1 and turns onto (-82, 82), which is
    // cell 1. Needs at least three positions.
    std::rotate(p.begin() + 1, p.end() - 2, p.end());
    return p;
}
// b0, bn-1, b1, ..., bn-2
Positions lastBehindFirst(Positions p) {
    // For a centre with a ring of four, where a quarter turn is one place: block 4 at (-82, 0)
    // moves to index 1 and turns onto (0, 82).
    std::rotate(p.begin() + 1, p.end() - 1, p.end());
    return p;
}

// One clockwise quarter turn: the id of the form it leads to, and the reordering to apply to the
// block list before the positions are turned.
struct Turn {
    int successor;
    Reordering reorder;
};

std::map<int, Turn> turnTable() {
    std::map<int, Turn> table;
    // Ids are given in turning order, and the last leads back to the first: {19, 24, 21, 26} means
    // 19 to 24 to 21 to 26 to 19.
    auto cycle = [&](std::vector<int> ids) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            table[ids[i]] = {ids[(i + 1) % ids.size()], unchanged};
        }
    };
    // For pieces that look the same after half a turn. The arguments cannot be swapped, since only
    // the step from b back to a reverses the list.
    auto pair = [&](int a, int b) {
        table[a] = {b, unchanged};
        table[b] = {a, reversed};
    };
    pair(1, 2);
    cycle({3, 4, 5, 6});
    pair(7, 8);
    table[9] = {9, lastToFront};
    pair(10, 11);
    pair(12, 13);
    cycle({14, 15, 16, 17});
    table[18] = {18, lastTwoBehindFirst};
    cycle({19, 24, 21, 26});
    cycle({20, 25, 22, 23});
    cycle({27, 30, 28, 29});
    pair(31, 33);
    pair(32, 34);
    cycle({35, 37, 36, 38});
    cycle({39, 42, 40, 41});
    pair(43, 44);
    pair(45, 46);
    table[47] = {47, lastBehindFirst};
    return table;
}

// Groups list their ids in no fixed turning order, as {27, 28, 29, 30} shows against the cycle 27,
// 30, 28, 29, so they are compared as sets.
const std::vector<std::vector<int>> kRotationGroups = {
    {0},
    {1, 2},
    {3, 4, 5, 6},
    {7, 8},
    {9},
    {10, 11},
    {12, 13},
    {14, 15, 16, 17},
    {18},
    {19, 24, 21, 26},
    {20, 25, 22, 23},
    {27, 28, 29, 30},
    {31, 33},
    {32, 34},
    {35, 36, 37, 38},
    {39, 40, 41, 42},
    {43, 44},
    {45, 46},
    {47},
};

// With x to the right and y upwards, the top cell (0, 82) goes to (82, 0) on the right.
engine::Vec2 quarterTurnClockwise(engine::Vec2 p) {
    return {p.y, -p.x};
}

class ShapeCatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The root has to be set before parse, which reads the catalogue from under it. The suite
        // loads it once, and the tests only read it.
        engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
        ASSERT_TRUE(ShapeConfig::getInstance()->parse());
    }
    static void TearDownTestSuite() { ShapeConfig::destroyInstance(); }

    static ShapeData entry(int id) {
        ShapeData data;
        ShapeConfig::getInstance()->getShapeData(id, &data);
        return data;
    }
    // Keeps the order of the coords, so index k is block k. The tests below depend on that order.
    static Positions positions(int id) {
        const ShapeData data = entry(id);
        Positions result;
        for (const ShapeCell& cell : data.coords) {
            result.push_back(data.positionOf(cell));
        }
        return result;
    }
    static Positions turned(int id) {
        // Reorders first and turns second, as the pieces do. at() throws for an id without a turn,
        // such as 0.
        Positions result = turnTable().at(id).reorder(positions(id));
        std::transform(result.begin(), result.end(), result.begin(), quarterTurnClockwise);
        return result;
    }
};

TEST_F(ShapeCatalogueTest, HasTheFortyEightPiecesEachHoldingItsHeadCell) {
    // Has to come first: an unknown id is answered with the one-block piece, which would pass the
    // checks in the loop below.
    ASSERT_EQ(ShapeConfig::getInstance()->getShapeCount(), 48);
    EXPECT_EQ(entry(0), (ShapeData{{0, 0}, {{0, 0}}}));
    for (int id = 0; id < 48; ++id) {
        SCOPED_TRACE(id);
        const ShapeData data = entry(id);
        ASSERT_FALSE(data.coords.empty());
        EXPECT_NE(std::find(data.coords.begin(), data.coords.end(), ShapeCell{0, 0}), data.coords.end());
        // A repeated cell collapses in the set and leaves it smaller than the list.
        std::set<std::pair<float, float>> distinct;
        for (const ShapeCell& cell : data.coords) {
            distinct.insert({cell.row, cell.column});
        }
        EXPECT_EQ(distinct.size(), data.coords.size()) << "a cell is listed twice";
    }
}

TEST_F(ShapeCatalogueTest, EveryPieceIsCentredOnItsOrigin) {
    for (int id = 0; id < 48; ++id) {
        SCOPED_TRACE(id);
        const Positions p = positions(id);
        const auto [minX, maxX] =
            std::minmax_element(p.begin(), p.end(), [](auto a, auto b) { return a.x < b.x; });
        const auto [minY, maxY] =
            std::minmax_element(p.begin(), p.end(), [](auto a, auto b) { return a.y < b.y; });
        // Turning goes around the origin, so an off-centre piece would shift with each turn. The
        // outermost positions must cancel out exactly, as -41 and 41 do for the square.
        EXPECT_EQ(minX->x + maxX->x, 0);
        EXPECT_EQ(minY->y + maxY->y, 0);
    }
}

TEST_F(ShapeCatalogueTest, TheNamedPiecesHaveTheirShapes) {
    const auto cellCount = [](int id) { return entry(id).coords.size(); };
    EXPECT_EQ(cellCount(9), 4u);
    EXPECT_EQ(cellCount(18), 9u);
    EXPECT_EQ(cellCount(47), 5u);
    for (int id : {14, 15, 16, 17}) {
        EXPECT_EQ(cellCount(id), 5u) << id;
    }
    // The squares and the plus: centre (if any) first, then the ring in turning order.
    EXPECT_EQ(positions(9), (Positions{{-41, 41}, {41, 41}, {41, -41}, {-41, -41}}));
    // The ring starts at the upper left and runs clockwise; lastTwoBehindFirst gives the right
    // cells only with this order.
    EXPECT_EQ(positions(18),
              (Positions{
                  {0, 0}, {-82, 82}, {0, 82}, {82, 82}, {82, 0}, {82, -82}, {0, -82}, {-82, -82}, {-82, 0}}));
    EXPECT_EQ(positions(47), (Positions{{0, 0}, {0, 82}, {82, 0}, {0, -82}, {-82, 0}}));
}

TEST_F(ShapeCatalogueTest, AQuarterTurnMovesEveryBlockOntoTheSameCellOfTheNextForm) {
    for (const auto& [id, turn] : turnTable()) {
        SCOPED_TRACE("turning " + std::to_string(id) + " into " + std::to_string(turn.successor));
        // Compares lists, not sets: the right outline with its blocks in another order still
        // fails.
        EXPECT_EQ(turned(id), positions(turn.successor));
    }
}

TEST_F(ShapeCatalogueTest, TurningWalksEachRotationGroupAndNothingElse) {
    std::set<int> seen;
    const auto table = turnTable();
    for (const auto& group : kRotationGroups) {
        SCOPED_TRACE(group.front());
        const std::set<int> members(group.begin(), group.end());
        for (int id : group) {
            // insert reports false for an id already seen, whether in this group or an earlier
            // one. Together with the final count of 48 this puts each piece in exactly one group.
            EXPECT_TRUE(seen.insert(id).second) << id << " is in two groups";
        }
        if (group == std::vector<int>{0}) {
            EXPECT_EQ(table.count(0), 0u); // the single block does not turn
            continue;
        }
        std::set<int> visited;
        int id = group.front();
        do {
            visited.insert(id);
            id = table.at(id).successor;
            ASSERT_TRUE(members.count(id)) << id << " leaves the group";
        } while (id != group.front() && visited.size() <= group.size());
        // Catches a group that falls apart into shorter cycles: if 4 led back to 3, the walk would
        // visit just {3, 4} of {3, 4, 5, 6}.
        EXPECT_EQ(visited, members);
    }
    EXPECT_EQ(seen.size(), 48u);
}

} // namespace
} // namespace velmora
