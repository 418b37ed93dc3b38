/*
 * Pins down how CellGrid decides where a piece fits and how it counts occupied cells. A piece is a
 * list of offsets added to a head cell, and type 0 stands for a free cell. The tests either cut
 * holes in a full board with fullExcept or set single cells on an empty grid, then compare heads,
 * fit answers and line counts.
 */
#include "core/CellGrid.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

const BoardCoords kOneBlock{{0, 0}};
const BoardCoords kTwoAcross{{0, 0}, {0, 1}};

CellGrid fullExcept(BoardCoords freeCells) {
    CellGrid grid;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            grid.setType({row, col}, 3);
        }
    }
    // The holes are cut after the fill; the other way round the fill would overwrite them.
    for (const BoardCoord& cell : freeCells) {
        grid.setType(cell, 0);
    }
    return grid;
}

TEST(CellGrid, OneEmptyCellTakesOnlyTheOneBlockPiece) {
    const CellGrid grid = fullExcept({{5, 6}});
    EXPECT_TRUE(grid.canPlace(kOneBlock));
    EXPECT_FALSE(grid.canPlace(kTwoAcross));
    EXPECT_EQ(grid.validHeads(kOneBlock), (BoardCoords{{5, 6}}));
}

TEST(CellGrid, EmptyOffsetListFitsOnAnyFreeCell) {
    EXPECT_TRUE(fullExcept({{7, 7}}).canPlace({}));
    EXPECT_FALSE(fullExcept({}).canPlace({}));
}

TEST(CellGrid, HeadsAreListedRowByRowAndNeedEveryCellFreeOnTheBoard) {
    // (0, 7) and (6, 7) push the second block to column 8, and (4, 1) pushes it onto the occupied
    // (4, 2), so two of the five free cells remain as heads.
    const CellGrid grid = fullExcept({{0, 6}, {0, 7}, {4, 0}, {4, 1}, {6, 7}});
    EXPECT_EQ(grid.validHeads(kTwoAcross), (BoardCoords{{0, 6}, {4, 0}}));
    // A head whose cell is free but whose piece hangs over the edge does not fit.
    EXPECT_FALSE(grid.fitsAt(kTwoAcross, {6, 7}));
}

TEST(CellGrid, HeadsOnOccupiedCellsAreNotTried) {
    // An offset list without (0, 0) fits at (0, 0) only through an occupied head, so it is never found.
    CellGrid grid;
    grid.setType({0, 0}, 1);
    const BoardCoords withoutHead{{0, 1}};
    EXPECT_TRUE(grid.fitsAt(withoutHead, {0, 0}));
    EXPECT_EQ(grid.validHeads(withoutHead).front(), (BoardCoord{0, 1}));
}

TEST(CellGrid, CountsFullRowsAndColumns) {
    CellGrid grid;
    for (int i = 0; i < kBoardSize; ++i) {
        grid.setType({2, i}, 1);
        grid.setType({i, 5}, 2);
    }
    EXPECT_TRUE(grid.isRowFull(2));
    EXPECT_TRUE(grid.isColumnFull(5));
    EXPECT_FALSE(grid.isRowFull(3));
    EXPECT_EQ(grid.occupiedInRow(3), 1);
    EXPECT_EQ(grid.occupiedInColumn(0), 1);
    EXPECT_EQ(grid.occupiedInRow(-1), 0);
    EXPECT_EQ(grid.occupiedInColumn(8), 0);
}

TEST(CellGrid, IgnoresCellsOffTheBoard) {
    CellGrid grid;
    grid.setType({-1, 0}, 4);
    grid.setType({0, 8}, 4);
    EXPECT_EQ(grid.typeAt({-1, 0}), 0);
    // Type 0 alone does not mean free: off the board typeAt gives 0 while isFree says no.
    EXPECT_FALSE(grid.isFree({-1, 0}));
    EXPECT_TRUE(grid.canPlace(BoardCoords{{0, 0}, {7, 7}}));
}

} // namespace
} // namespace velmora
