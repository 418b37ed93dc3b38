#pragma once

#include "engine/base/Math.h"
#include "engine/draw/BitmapFont.h"

#include <string_view>
#include <vector>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextLayoutOptions {
    // Glyph scale: the wanted font size over the font's own size.
    float scale = 1;
    // The text box; a width of 0 means no wrapping, a height of 0 a box as high as the text.
    Size box;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    Rect target; // in the text's local space, y up, origin at the bottom left of the content box
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths; // in layout units (scaled), trailing spaces not counted
    Size contentSize;              // the box where one is given, else the text's extent
};

// Lays out text in lines: breaks at "\n" and, inside a box of some width, at spaces only (a word
// wider than the box stays whole on a line of its own). Line width is the pen advance up to the
// line's last visible character; lines are `lineHeight` apart.
TextLayout layoutText(const BitmapFont& font, std::u32string_view text, const TextLayoutOptions& options);

} // namespace engine
