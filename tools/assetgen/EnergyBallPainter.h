#pragma once

#include "Canvas.h"

namespace assetgen {

// The energy ball: an empty glass orb (the button), its energy fill (revealed from the bottom
// up over the orb), the rotating glow frames and the badge of the charge count.
Canvas paintEnergyOrb(int size);
Canvas paintEnergyFill(int size);
Canvas paintEnergyGlow(int size, int frame, int frameCount);
Canvas paintCountBadge(int w, int h);

} // namespace assetgen
