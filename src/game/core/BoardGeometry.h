#pragma once

#include "core/BoardCoord.h"
#include "engine/base/Math.h"

#include <span>

namespace velmora {

// The board's node space has its origin at the centre of the grid, y up.
namespace BoardGeometry {

// Centre of a cell.
engine::Vec2 cellCentre(int row, int col);
// The cell a point falls into, halves rounded away from zero; may lie off the board.
BoardCoord cellAt(engine::Vec2 point);
// Each offset moved by the head, in the same order.
BoardCoords relativeCoords(std::span<const BoardCoord> offsets, BoardCoord head);

} // namespace BoardGeometry

} // namespace velmora
