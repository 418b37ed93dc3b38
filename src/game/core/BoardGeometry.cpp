/*
 * Converts between cells and points of the board's node space; cellAt undoes cellCentre, so a
 * centre maps back to its own cell.
 */
#include "core/BoardGeometry.h"

#include <algorithm>
#include <cmath>

namespace velmora::BoardGeometry {

namespace {

// Far enough outside the grid to stay off it, near enough to convert to int without overflow.
constexpr float kCoordLimit = 1.0e6f;

int roundHalfAwayFromZero(float value) {
    // std::clamp would pass NaN through, and casting NaN to int is undefined; -1 puts the cell off
    // the board.
    if (std::isnan(value)) {
        return -1;
    }
    return static_cast<int>(std::round(std::clamp(value, -kCoordLimit, kCoordLimit)));
}

} // namespace

engine::Vec2 cellCentre(int row, int col) {
    const float half = kBoardSize / 2.0f;
    // Rows grow downwards while y grows upwards, hence the opposite signs: cell (0, 0) has its
    // centre at (-3.5 * 82, 3.5 * 82) = (-287, 287).
    return {(static_cast<float>(col) - half + 0.5f) * kCellSize,
            (half - static_cast<float>(row) - 0.5f) * kCellSize};
}

BoardCoord cellAt(engine::Vec2 point) {
    const float half = kBoardSize / 2.0f;
    return {roundHalfAwayFromZero(half - point.y / kCellSize - 0.5f),
            roundHalfAwayFromZero(point.x / kCellSize - 0.5f + half)};
}

BoardCoords relativeCoords(std::span<const BoardCoord> offsets, BoardCoord head) {
    BoardCoords coords;
    coords.reserve(offsets.size());
    for (const BoardCoord& offset : offsets) {
        coords.push_back(offset + head);
    }
    return coords;
}

} // namespace velmora::BoardGeometry
