#pragma once

#include "Canvas.h"

namespace assetgen {

// Full-screen night background of the game screen.
Canvas paintGameBackground(int w, int h);
// Left half of the menu background; its right edge is the screen's centre line.
Canvas paintMenuBackgroundHalf(int w, int h);
// Ornamental band across the top of the game screen.
Canvas paintTopBand(int w, int h);
// Ornament for the top-right corner (mirrored for the left).
Canvas paintTopCorner(int w, int h);
// Ornament for the bottom-left corner; `mirrored` gives the bottom-right one.
Canvas paintBottomCorner(int size, bool mirrored);
// Jewel flower for the forms' lower corners.
Canvas paintFlower(int size);
// Small crown.
void drawCrown(cairo_t* cr, double cx, double cy, double width);

// Dots of light scattered over a rectangle (seeded, so always the same).
void drawStarField(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed);

} // namespace assetgen
