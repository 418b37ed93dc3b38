#pragma once

#include "Canvas.h"
#include "Palette.h"

namespace assetgen {

// A cut gem block: rounded square with four bevel facets, a softly shaded table and a
// top-left glint.
Canvas paintGem(const GemColor& color, int size = 80);
// The same cut drawn into an existing context at (x, y) with side `side`.
void drawGem(cairo_t* cr, double x, double y, double side, const GemColor& color);

GemColor grayGem();
Canvas paintEmptyCell(int size = 80);
Canvas paintHintOutline(int size = 80);
// Laid under each block of a held piece: a soft shadow below it and a light rim just outside a
// block drawn `heldSide` wide.
Canvas paintLiftShadow(int size, double heldSide);
// A small four-pointed sparkle in a gem colour (particle picture).
Canvas paintSpark(const GemColor& color, int size = 32);
// A four-pointed glint with a soft halo, white by default.
void drawGlint(cairo_t* cr, double cx, double cy, double radius, Rgba color = kWhite);

} // namespace assetgen
