/*
 * Pins down the mapping between board cells and points around the board's centre: cells 82 units
 * apart, rows counted downwards. One group goes from cell to point and back, another feeds border,
 * far and NaN points to cellAt, and the last shifts a list of offsets by a head cell. The tests
 * share no state.
 */
#include "core/BoardGeometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace velmora {
namespace {

TEST(BoardGeometry, CellCentresSpanTheGridAroundTheOrigin) {
    EXPECT_EQ(BoardGeometry::cellCentre(0, 0), engine::Vec2(-287, 287));
    EXPECT_EQ(BoardGeometry::cellCentre(7, 7), engine::Vec2(287, -287));
    // Row 3, column 4 gives x = (4 - 3.5) * 82 = 41 and y = (3.5 - 3) * 82 = 41; swapping row and
    // column would give -41 for both.
    EXPECT_EQ(BoardGeometry::cellCentre(3, 4), engine::Vec2(41, 41));
}

TEST(BoardGeometry, EveryCellCentreMapsBackToItsCell) {
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            EXPECT_EQ(BoardGeometry::cellAt(BoardGeometry::cellCentre(row, col)), (BoardCoord{row, col}));
        }
    }
}

struct PointCase {
    engine::Vec2 point;
    BoardCoord cell;
};

void PrintTo(const PointCase& c, std::ostream* os) {
    *os << '(' << c.point.x << ", " << c.point.y << ')';
}

class CellAtRounding : public testing::TestWithParam<PointCase> {};

TEST_P(CellAtRounding, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(BoardGeometry::cellAt(GetParam().point), GetParam().cell);
}

// Cell borders lie on the halves (column value x/82 + 3.5, row value 3.5 - y/82). Away from zero,
// 4.5 goes to 5 (not 4 as with ties to even) and -0.5 to -1 (not 0 as with adding a half and flooring).
INSTANTIATE_TEST_SUITE_P(Borders, CellAtRounding,
                         testing::Values(PointCase{{0, 0}, {4, 4}}, PointCase{{-1, 1}, {3, 3}},
                                         PointCase{{82, -82}, {5, 5}}, PointCase{{-328, 328}, {-1, -1}},
                                         PointCase{{-327, 327}, {0, 0}}, PointCase{{-369, 0}, {4, -1}},
                                         PointCase{{327, -327}, {7, 7}}, PointCase{{328, -328}, {8, 8}}));

TEST(BoardGeometry, PointsFarAwayStayOffTheBoard) {
    const float huge = std::numeric_limits<float>::max();
    // Casting a float this large, or a NaN, to int is undefined in C++, so the range has to be
    // settled before any cast.
    EXPECT_FALSE(BoardGeometry::cellAt({huge, -huge}).isOnBoard());
    EXPECT_FALSE(BoardGeometry::cellAt({-huge, huge}).isOnBoard());
    EXPECT_FALSE(BoardGeometry::cellAt({std::nanf(""), 0}).isOnBoard());
}

TEST(BoardGeometry, RelativeCoordsAddTheHeadInOrder) {
    const BoardCoords offsets{{0, 0}, {0, 1}, {1, -1}};
    EXPECT_EQ(BoardGeometry::relativeCoords(offsets, {2, 3}), (BoardCoords{{2, 3}, {2, 4}, {3, 2}}));
    // No offsets give no cells, not the head alone.
    EXPECT_TRUE(BoardGeometry::relativeCoords({}, {2, 3}).empty());
}

} // namespace
} // namespace velmora
