/*
 * Knows which form a piece takes after a quarter turn and how its blocks must be renumbered to fit
 * that form's cell list. Both facts sit in one table indexed by shape id, built on first use and
 * read by successor and blockOrderAfterTurn. A caller asks for both with the id from before the
 * turn. The groups of related forms are a separate list, so a change to the forms has to be made
 * in both places.
 */
#include "core/ShapeTurns.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace velmora::ShapeTurns {

namespace {

// Size of the turn table and upper bound for ids. The table is filled without range checks, so
// each id named in buildTurnTable must stay below this.
constexpr int kShapeCount = 48;

// Renumbering of the blocks before the turned piece's layout is applied.
enum class Reorder {
    None,
    Reverse,            // the second form of a two-form piece, turning back to the first
    LastToFront,        // a ring of four cells listed in turning order
    LastTwoBehindFirst, // a centre cell, then a ring of eight cells in turning order
    LastBehindFirst,    // a centre cell, then four arms in turning order
};

struct Turn {
    // Id 0 keeps this -1, as no line of buildTurnTable sets it; isTurnable keeps it from being
    // handed out.
    int successor = -1;
    Reorder reorder = Reorder::None;
};

// Groups of forms, in the order getRotateTypeList reports them.
const std::vector<std::vector<int>> kGroups = {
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

std::array<Turn, kShapeCount> buildTurnTable() {
    std::array<Turn, kShapeCount> table{};
    // Links each id to the next and the last back to the first: 3, 4, 5, 6 gives 3 to 4, 4 to 5, 5
    // to 6 and 6 to 3. Block order stays the same throughout.
    auto cycle = [&](std::initializer_list<int> ids) {
        const std::vector<int> order(ids);
        for (std::size_t i = 0; i < order.size(); ++i) {
            table[order[i]] = {order[(i + 1) % order.size()], Reorder::None};
        }
    };
    // Going from first to second keeps the block order, and the way back reverses it. For 1 and 2,
    // only the turn from 2 to 1 renumbers.
    auto pairReversingBack = [&](int first, int second) {
        table[first] = {second, Reorder::None};
        table[second] = {first, Reorder::Reverse};
    };
    pairReversingBack(1, 2);
    cycle({3, 4, 5, 6});
    pairReversingBack(7, 8);
    // The form is its own successor, as it looks the same after a turn. The blocks have still
    // moved round, so the renumbering keeps each one where the animation left it.
    table[9] = {9, Reorder::LastToFront};
    pairReversingBack(10, 11);
    pairReversingBack(12, 13);
    cycle({14, 15, 16, 17});
    table[18] = {18, Reorder::LastTwoBehindFirst};
    cycle({19, 24, 21, 26});
    cycle({20, 25, 22, 23});
    // The turning order here is not the listing order in kGroups, which has 27, 28, 29, 30. Do not
    // derive one from the other.
    cycle({27, 30, 28, 29});
    pairReversingBack(31, 33);
    pairReversingBack(32, 34);
    cycle({35, 37, 36, 38});
    cycle({39, 42, 40, 41});
    pairReversingBack(43, 44);
    pairReversingBack(45, 46);
    table[47] = {47, Reorder::LastBehindFirst};
    return table;
}

const std::array<Turn, kShapeCount>& turnTable() {
    static const std::array<Turn, kShapeCount> table = buildTurnTable();
    return table;
}

// Leaves out id 0 as well as ids beyond the table, so those get no successor and an unchanged
// block order.
bool isTurnable(int shapeId) {
    return shapeId >= 1 && shapeId < kShapeCount;
}

} // namespace

std::optional<int> successor(int shapeId) {
    if (!isTurnable(shapeId)) {
        return std::nullopt;
    }
    return turnTable()[shapeId].successor;
}

// Starts from the identity order and rearranges it; entry i of the result is the old index of the
// block that becomes block i.
std::vector<std::size_t> blockOrderAfterTurn(int shapeId, std::size_t blockCount) {
    std::vector<std::size_t> order(blockCount);
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (!isTurnable(shapeId)) {
        return order;
    }
    switch (turnTable()[shapeId].reorder) {
    case Reorder::None:
        break;
    case Reorder::Reverse:
        std::reverse(order.begin(), order.end());
        break;
    case Reorder::LastToFront:
        if (blockCount >= 1) {
            // Four blocks go from 0, 1, 2, 3 to 3, 0, 1, 2.
            std::rotate(order.begin(), order.end() - 1, order.end());
        }
        break;
    case Reorder::LastTwoBehindFirst:
        // With fewer than three blocks the rotate range would be invalid, so the order is left
        // alone. The guards of the other two rotations serve the same purpose.
        if (blockCount >= 3) {
            // A quarter turn moves a ring of eight on by two places. Nine blocks become 0, 7, 8,
            // 1, 2, 3, 4, 5, 6, with the centre staying first.
            std::rotate(order.begin() + 1, order.end() - 2, order.end());
        }
        break;
    case Reorder::LastBehindFirst:
        if (blockCount >= 2) {
            // Four arms move on by one place: five blocks become 0, 4, 1, 2, 3.
            std::rotate(order.begin() + 1, order.end() - 1, order.end());
        }
        break;
    }
    return order;
}

// Returns the whole group including shapeId itself, in the order of kGroups. Id 0 gives a list of
// just 0 although it has no successor, and an unknown id gives an empty list.
std::vector<int> rotateTypeList(int shapeId) {
    for (const auto& group : kGroups) {
        if (std::find(group.begin(), group.end(), shapeId) != group.end()) {
            return group;
        }
    }
    return {};
}

} // namespace velmora::ShapeTurns
