#pragma once

#include "Canvas.h"
#include "Effects.h"

#include <memory>
#include <pango/pangocairo.h>
#include <string_view>

namespace assetgen {

struct TextStyle {
    double size = 48;     // font size in pixels (DejaVu Sans Bold)
    Rgba top = kWhite;    // fill gradient, top of the letters
    Rgba bottom = kWhite; // fill gradient, baseline
    Rgba outline = rgb(0x2a0f4a);
    double outlineWidth = 4; // outline thickness outside the letters
    double gloss = 0.3;      // strength of the white sheen on the upper half
    Shadow shadow{{0.02, 0.0, 0.08, 0.6}, 5, 0, 4};
    Rgba glow = kClear; // optional halo around the outline
    double glowRadius = 0;
};

enum class TextAlign { Center, Left };

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// A layout of `text` in DejaVu Sans Bold at `size` pixels, unhinted so that it scales smoothly.
LayoutPtr makeTextLayout(cairo_t* cr, std::string_view text, double size);

struct TextBox {
    double x = 0, y = 0, width = 0, height = 0;
};

struct TextMeasure {
    TextBox ink;     // painted pixels, relative to the layout origin
    TextBox logical; // advance box (line height), relative to the layout origin
    double baseline = 0;
};
TextMeasure measureText(std::string_view text, double size);

// Extra room a style needs around the ink (outline, shadow, glow).
double textMargin(const TextStyle& style);

// Draws the layout (origin at x, y) onto `target` in `style`; the fill gradient runs from
// gradientTop to gradientBottom.
void drawText(const Canvas& target, PangoLayout* layout, double x, double y, double gradientTop,
              double gradientBottom, const TextStyle& style);

// A text picture: with width/height 0 the canvas fits the text; otherwise the text is centred
// (or left-aligned) in the given size and shrunk to fit its width.
Canvas textPicture(std::string_view text, TextStyle style, int width = 0, int height = 0,
                   TextAlign align = TextAlign::Center);

} // namespace assetgen
