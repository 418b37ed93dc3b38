#pragma once

#include "core/BoardCoord.h"

#include <array>
#include <span>

namespace velmora {

// Which cells of the board are taken, and by which colour (0: empty). This grid alone decides
// occupancy and every fit test.
class CellGrid {
public:
    // 0 for an empty cell or a coordinate off the board.
    int typeAt(BoardCoord cell) const;
    // Ignored off the board.
    void setType(BoardCoord cell, int type);
    void clear();

    // On the board and empty.
    bool isFree(BoardCoord cell) const;
    // Every offset moved by the head is a free cell.
    bool fitsAt(std::span<const BoardCoord> offsets, BoardCoord head) const;
    // Heads are tried on free cells only, row by row; pieces therefore contain the offset (0, 0).
    bool canPlace(std::span<const BoardCoord> offsets) const;
    BoardCoords validHeads(std::span<const BoardCoord> offsets) const;

    int occupiedInRow(int row) const;
    int occupiedInColumn(int col) const;
    bool isRowFull(int row) const { return occupiedInRow(row) == kBoardSize; }
    bool isColumnFull(int col) const { return occupiedInColumn(col) == kBoardSize; }

private:
    std::array<std::array<int, kBoardSize>, kBoardSize> types_{};
};

} // namespace velmora
