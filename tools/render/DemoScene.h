#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>

namespace velmora_render {

// Registers the five atlases from the resource root; false when one of them cannot be loaded.
bool loadAtlases(std::string& missing);

// A board of 64 blocks on its nine-sliced background, a nine-sliced panel holding a wrapped label,
// a bar at 37 % and a play button with its clipped glow, over the game background; laid out on a
// 720 x 1280 design area. Null when a picture it needs is missing.
engine::RefPtr<engine::Node> buildDemoScene(std::string& missing);

} // namespace velmora_render
