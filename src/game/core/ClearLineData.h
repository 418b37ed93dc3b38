#pragma once

#include "engine/base/Math.h"

#include <cstdint>

namespace velmora {

// Payload of MSG_LINES_CLEARED, posted once per ordinary drop.
struct ClearLineData {
    std::int32_t score = 0;     // lineScore plus the piece's cell count
    std::int32_t lineScore = 0; // 5 * n * (n + 1)
    std::int32_t lineCount = 0; // n: rows plus columns cleared
    // Centre of the last piece cell (in piece order) lying in a cleared line; (0, 0) without a clear.
    engine::Vec2 position;
};

} // namespace velmora
