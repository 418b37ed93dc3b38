#pragma once

#include <vector>

namespace velmora {

constexpr int kBoardSize = 8;
// Width and height of one cell (and of one block slot of a piece) in design units.
constexpr float kCellSize = 82.0f;

// A cell of the board: row 0 at the top, column 0 at the left. Also used for a piece's cell offsets,
// which may be negative, and for points off the board.
struct BoardCoord {
    int row = -1;
    int col = -1;

    constexpr bool isOnBoard() const { return row >= 0 && row < kBoardSize && col >= 0 && col < kBoardSize; }
    constexpr BoardCoord operator+(BoardCoord o) const { return {row + o.row, col + o.col}; }
    constexpr bool operator==(const BoardCoord&) const = default;
};

using BoardCoords = std::vector<BoardCoord>;

} // namespace velmora
