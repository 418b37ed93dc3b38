#pragma once

#include "Canvas.h"

namespace assetgen {

// The large and small form panels: a deep violet body with a gold rim and a soft outer shadow.
Canvas paintFormPanel(int w, int h);

struct InsetLook {
    Rgba top;
    Rgba bottom;
    Rgba rim;
    double rimWidth = 2;
    double radius = 24;
    double margin = 2; // free border around the panel inside the frame
};

InsetLook darkInset();
InsetLook boardInset();

// A recessed panel (nine-slice friendly: the centre is flat when top == bottom).
Canvas paintInsetPanel(int w, int h, const InsetLook& look);
// The left half of a centre panel that is drawn twice, once mirrored: flat seam on the right.
Canvas paintHalfPanel(int w, int h, const InsetLook& look);

} // namespace assetgen
