#pragma once

#include "core/BoardCoord.h"
#include "core/ShapeData.h"

#include <span>

namespace velmora {

// A piece's catalogue cells as board offsets (row, column).
BoardCoords toBoardOffsets(std::span<const ShapeCell> cells);

} // namespace velmora
