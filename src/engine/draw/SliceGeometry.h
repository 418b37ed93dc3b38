#pragma once

#include "engine/base/Math.h"

#include <vector>

namespace engine {

// A part of a picture (in its original box, y up) and where it is drawn (the node's local space).
struct SlicePiece {
    Rect region;
    Rect target;
};

// The nine pieces of a picture of `original` size stretched to `size`, with the stretchable centre
// given as a fraction of the picture measured from its top-left corner: (0.4, 0.4, 0.1, 0.1) keeps
// 40 % of the width on the left and 50 % on the right at their own size. A centre of no width or
// height makes the whole picture the stretchable part. When `size` is smaller than the borders,
// the borders shrink in proportion. Pieces of no area are left out.
std::vector<SlicePiece> nineSlicePieces(Size original, const Rect& centre, Size size);

// The part of `piece` whose region lies inside `available` (a trimmed picture's rectangle), its
// target cut to match; false when nothing is left.
bool clipPiece(const SlicePiece& piece, const Rect& available, SlicePiece& out);

// The shown part of a bar, as fractions of its box (y up). The bar grows from `midpoint` in the
// directions of `changeRate` (1 on an axis grows along it, 0 keeps it whole) as the percentage
// goes from 0 to 100, and stays inside the box.
Rect progressBarRegion(Vec2 midpoint, Vec2 changeRate, float percentage);

} // namespace engine
