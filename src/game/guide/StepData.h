#pragma once

#include "core/BoardCoord.h"
#include "engine/base/Math.h"

#include <string>

namespace velmora {

// One step of a tutorial script, named after the keys of the scripts file. What the file leaves out
// is 0, empty or (0, 0).
struct StepData {
    // 1-based; the step after this one is the step at this index of the script.
    int step = 0;
    // Board string loaded when the step is shown; empty keeps the board as it is.
    std::string blockList;
    // Tray string loaded when the step is shown; empty keeps the tray as it is.
    std::string shapeList;
    // Where the head cell of the dragged piece must land; the board previews a drop only there.
    BoardCoord validHeadCoord{0, 0};
    // Centre relative to the board's position; a size of (0, 0) is no place area.
    engine::Vec2 placeAreaPosition;
    engine::Size placeAreaSize;
    // Centre relative to the tray's position; a size of (0, 0) is no touch area.
    engine::Vec2 touchAreaPosition;
    engine::Size touchAreaSize;
    // Seconds the mode waits between steps and after the last one.
    float delay = 0;
};

} // namespace velmora
