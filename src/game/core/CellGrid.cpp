/*
 * Holds the colour of each cell and derives occupancy by comparing it with 0, so there are no
 * separate flags or counts to keep in step. The fit tests come down to isFree, which is false off
 * the board, so a piece reaching over the edge is refused like one on a taken cell. Row and column
 * counts are taken afresh on each call.
 */
#include "core/CellGrid.h"

#include <algorithm>

namespace velmora {

int CellGrid::typeAt(BoardCoord cell) const {
    return cell.isOnBoard() ? types_[cell.row][cell.col] : 0;
}

void CellGrid::setType(BoardCoord cell, int type) {
    if (cell.isOnBoard()) {
        types_[cell.row][cell.col] = type;
    }
}

void CellGrid::clear() {
    types_ = {};
}

bool CellGrid::isFree(BoardCoord cell) const {
    return cell.isOnBoard() && types_[cell.row][cell.col] == 0;
}

bool CellGrid::fitsAt(std::span<const BoardCoord> offsets, BoardCoord head) const {
    // True for an empty list of offsets, as no cell objects.
    return std::all_of(offsets.begin(), offsets.end(),
                       [&](const BoardCoord& offset) { return isFree(offset + head); });
}

bool CellGrid::canPlace(std::span<const BoardCoord> offsets) const {
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            const BoardCoord head{row, col};
            // The head test skips taken cells cheaply; it also means that an offset list without
            // (0, 0) still needs its head cell free.
            if (isFree(head) && fitsAt(offsets, head)) {
                return true;
            }
        }
    }
    return false;
}

BoardCoords CellGrid::validHeads(std::span<const BoardCoord> offsets) const {
    BoardCoords heads;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            const BoardCoord head{row, col};
            // The same test as in canPlace, so this list is empty exactly when canPlace is false.
            if (isFree(head) && fitsAt(offsets, head)) {
                heads.push_back(head);
            }
        }
    }
    return heads;
}

int CellGrid::occupiedInRow(int row) const {
    if (row < 0 || row >= kBoardSize) {
        return 0;
    }
    const auto& cells = types_[row];
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](int type) { return type != 0; }));
}

int CellGrid::occupiedInColumn(int col) const {
    if (col < 0 || col >= kBoardSize) {
        return 0;
    }
    int count = 0;
    for (const auto& cells : types_) {
        count += cells[col] != 0 ? 1 : 0;
    }
    return count;
}

} // namespace velmora
