#pragma once

#include "engine/base/Math.h"

namespace velmora {

// The design size for a frame: the frame's aspect ratio around a 720 x 1280 area, one side exactly
// 720 wide or 1280 high and the other grown. An empty frame gives the bare 720 x 1280.
engine::Size designSizeForFrame(engine::Size frameSize);

} // namespace velmora
