#include "core/ShapeCells.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Offsets this far out never fit on the board; the bound keeps sums with a head inside int.
constexpr float kOffsetLimit = 1.0e6f;

int toOffset(float value) {
    if (std::isnan(value)) {
        return static_cast<int>(kOffsetLimit);
    }
    return static_cast<int>(std::lround(std::clamp(value, -kOffsetLimit, kOffsetLimit)));
}

} // namespace

BoardCoords toBoardOffsets(std::span<const ShapeCell> cells) {
    BoardCoords offsets;
    offsets.reserve(cells.size());
    for (const ShapeCell& cell : cells) {
        offsets.push_back({toOffset(cell.row), toOffset(cell.column)});
    }
    return offsets;
}

} // namespace velmora
