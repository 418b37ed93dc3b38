#pragma once

#include "Canvas.h"

namespace assetgen {

// Soft sprites: particle pictures, flashes and glows.
Canvas paintSoftDot(int size, Rgba inner, Rgba outer, double hardness = 0.0);
Canvas paintFogPuff(int size);
Canvas paintStarSparkle(int size, Rgba color);
Canvas paintFlare(int size, Rgba color);
// A white flash with thin streaks along both axes, for the light running along a cleared line.
Canvas paintLineFlash(int size);
Canvas paintShockRing(int size, Rgba color);
Canvas paintSmokePuff(int size);
// A hot ball of fire: white core, yellow, orange, then a red rim that fades out.
Canvas paintFireball(int size);
// A white streak that is flat in its middle (stretched as a nine-slice).
Canvas paintSoftStreak(int w, int h);
// A wide soft horizontal glow.
Canvas paintGlowBar(int w, int h, Rgba color);
// A ring of dots that fade round the circle (a waiting spinner).
Canvas paintSpinner(int size);

} // namespace assetgen
