#pragma once

#include "Canvas.h"

namespace assetgen {

// A pointing hand in a white glove; the fingertip is at the top-left corner of the picture.
Canvas paintPointingHand(int w, int h);

} // namespace assetgen
