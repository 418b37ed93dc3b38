#pragma once

#include "Canvas.h"

namespace assetgen {

// A golden cup with handles, a ruby set in its bowl and a dark plinth.
Canvas paintTrophy(int size);
// Soft golden rays around a bright centre (turns behind the trophy).
Canvas paintGlowRays(int size, int rays = 14);
// A ribbon banner with folded ends, `text` written across it.
Canvas paintRibbon(int w, int h, const char* text, double textSize);

} // namespace assetgen
