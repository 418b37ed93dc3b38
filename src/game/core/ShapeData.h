#pragma once

#include "engine/base/Math.h"

#include <cstddef>
#include <vector>

namespace velmora {

// One cell of a piece, relative to the piece's head cell (0, 0): rows grow downwards, columns to
// the right. Both hold whole numbers.
struct ShapeCell {
    float row = 0;
    float column = 0;
    bool operator==(const ShapeCell&) const = default;
};

// A catalogue entry: where the head cell's block sits relative to the piece's origin, and the cells
// in the order in which the piece's blocks are created and stored.
struct ShapeData {
    // Width and height of one cell in design units, on the board and in a piece alike.
    static constexpr float kCellSize = 82.0f;

    engine::Vec2 headPos;
    std::vector<ShapeCell> coords;

    // Where the block of cell `cell` sits in the piece's own coordinates.
    engine::Vec2 positionOf(const ShapeCell& cell) const {
        return {headPos.x + kCellSize * cell.column, headPos.y - kCellSize * cell.row};
    }
    bool operator==(const ShapeData&) const = default;
};

} // namespace velmora
