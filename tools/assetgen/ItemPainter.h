#pragma once

#include "Canvas.h"

namespace assetgen {

// A bevelled golden star.
Canvas paintGoldStar(int size, double fill = 0.92);
void drawGoldStar(cairo_t* cr, double cx, double cy, double outer);
// An empty star slot (the rating's unselected star).
Canvas paintStarSlot(int size);
// A round black bomb; its fuse ends at (fuseX, fuseY) in frame pixels.
Canvas paintBomb(int size, double fuseX, double fuseY);
// The video-bomb marker that covers a block, and its blinking highlight.
Canvas paintPowerMarker(int size);
Canvas paintPowerHighlight(int size);
// The "watch a video" bubble over a tray slot.
Canvas paintVideoBubble(int w, int h);
// The ring of arrows around a tray slot in rotation mode.
Canvas paintRotateRing(int size);
// A glowing rounded frame for the tutorial (nine-slice friendly).
Canvas paintGuideArea(int size);

} // namespace assetgen
