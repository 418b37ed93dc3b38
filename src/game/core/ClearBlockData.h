#pragma once

#include "engine/base/Math.h"

#include <cstdint>

namespace velmora {

// Payload of MSG_BLOCK_CLEARED: the colour a block showed when it died and where it stood, in the
// board's node space.
struct ClearBlockData {
    std::int32_t blockType = 0;
    engine::Vec2 position;
};

} // namespace velmora
