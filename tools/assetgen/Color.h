/*
 * Helpers for straight-alpha colours: they are built and blended as plain values, then handed to
 * cairo by setSource and addStop, which take them unpremultiplied.
 */
#pragma once

#include <algorithm>
#include <cairo.h>
#include <cstdint>

namespace assetgen {

// Straight (not premultiplied) colour with components in [0, 1].
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// Takes 0xRRGGBB and ignores higher bits; alpha comes only from the second argument. 0x3fcf4a
// gives r = 63 / 255, about 0.25.
constexpr Rgba rgb(std::uint32_t hex, double alpha = 1.0) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}

// t is not clamped: 0 gives `from`, 1 gives `to`.
constexpr Rgba mix(Rgba from, Rgba to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

constexpr Rgba withAlpha(Rgba c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}
constexpr Rgba lighter(Rgba c, double t) {
    // Passing c.a as the target's alpha leaves the alpha unchanged.
    return mix(c, {1, 1, 1, c.a}, t);
}
constexpr Rgba darker(Rgba c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}

inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kBlack{0, 0, 0, 1};
inline constexpr Rgba kClear{0, 0, 0, 0};

inline void setSource(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

inline void addStop(cairo_pattern_t* pattern, double offset, Rgba c) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}

} // namespace assetgen
