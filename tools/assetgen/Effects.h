#pragma once

#include "Canvas.h"

namespace assetgen {

// Gaussian-like blur (three box passes) of every channel, in place.
void blur(Canvas& canvas, double radius);

// A blurred silhouette of `source` in one colour, same size as the source.
Canvas silhouette(const Canvas& source, Rgba color, double blurRadius);

struct Shadow {
    Rgba color{0, 0, 0, 0.5};
    double blur = 4;
    double dx = 0;
    double dy = 3;
};

// Paints `layer` onto `target` with a soft drop shadow under it.
void compositeWithShadow(const Canvas& target, const Canvas& layer, const Shadow& shadow);

// Paints a coloured glow of `layer` (blurred silhouette) under it, then the layer.
void compositeWithGlow(const Canvas& target, const Canvas& layer, Rgba glow, double radius, int passes = 1);

// Multiplies every pixel's alpha by `alpha`.
void fade(Canvas& canvas, double alpha);

} // namespace assetgen
