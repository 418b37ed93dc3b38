/*
 * Turns text into glyph rectangles in two passes. The first splits the text at newlines and wraps
 * each paragraph, giving index ranges that Measurer turns into widths. Those widths and the line
 * count settle the content box, which the alignment helpers need; the second pass then walks a pen
 * along each line and places the glyphs. Coordinates have y up, so lines are placed from the top
 * of the box downwards.
 */
#include "engine/draw/TextLayout.h"

namespace engine {

namespace {

// A line is a range of the text; spaces at a wrap are dropped.
struct LineRange {
    // Half-open indices into the whole text, not into the paragraph.
    std::size_t begin = 0;
    std::size_t end = 0;
};

class Measurer {
public:
    Measurer(const BitmapFont& font, float scale) : font_(font), scale_(scale) {}

    // A `previous` of 0 marks the start of a line, where no kerning applies. A character without a
    // glyph adds no advance of its own.
    float advance(char32_t previous, char32_t current) const {
        const Glyph* glyph = font_.glyph(current);
        const float kern = previous ? font_.kerning(previous, current) : 0;
        return ((glyph ? glyph->xAdvance : 0) + kern) * scale_;
    }

    // Width of text[begin, end) with trailing spaces left out.
    float width(std::u32string_view text, std::size_t begin, std::size_t end) const {
        while (end > begin && text[end - 1] == U' ') {
            --end;
        }
        float pen = 0;
        char32_t previous = 0;
        for (std::size_t i = begin; i < end; ++i) {
            pen += advance(previous, text[i]);
            previous = text[i];
        }
        return pen;
    }

private:
    const BitmapFont& font_;
    float scale_;
};

// Greedy wrapping: each step takes a run of spaces plus the word after it. With every character 10
// wide and a box of 50, "aa bb cc" first accepts "aa bb" at exactly 50; adding " cc" makes 80, so
// [0, 5) is pushed and the next line starts at 6.
void wrapParagraph(std::u32string_view text, std::size_t begin, std::size_t end, float boxWidth,
                   const Measurer& measurer, std::vector<LineRange>& lines) {
    if (boxWidth <= 0) {
        lines.push_back({begin, end});
        return;
    }
    std::size_t lineBegin = begin;
    std::size_t lineEnd = begin; // end of the last word that fits
    std::size_t i = begin;
    while (i < end) {
        std::size_t wordEnd = i;
        while (wordEnd < end && text[wordEnd] == U' ') {
            ++wordEnd;
        }
        while (wordEnd < end && text[wordEnd] != U' ') {
            ++wordEnd;
        }
        // The first test lets a line's first word in whatever its width, which keeps an overlong
        // word whole.
        if (lineEnd > lineBegin && measurer.width(text, lineBegin, wordEnd) > boxWidth) {
            lines.push_back({lineBegin, lineEnd});
            // The step began at the spaces before the word, so they are skipped to start the new
            // line at the word itself.
            lineBegin = i;
            while (lineBegin < end && text[lineBegin] == U' ') {
                ++lineBegin;
            }
        }
        lineEnd = wordEnd;
        i = wordEnd;
    }
    // Runs for an empty paragraph too, so a blank line still takes up its height.
    lines.push_back({lineBegin, lineEnd > lineBegin ? lineEnd : lineBegin});
}

// Yields at least one line: empty text gives one empty range, and "a\n" gives two lines.
std::vector<LineRange> breakLines(std::u32string_view text, float boxWidth, const Measurer& measurer) {
    std::vector<LineRange> lines;
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = text.find(U'\n', begin);
        const std::size_t end = newline == std::u32string_view::npos ? text.size() : newline;
        wrapParagraph(text, begin, end, boxWidth, measurer, lines);
        if (newline == std::u32string_view::npos) {
            break;
        }
        begin = newline + 1;
    }
    return lines;
}

// Negative when the line is wider than the box: a 60 wide line centred in 40 starts at -10 and
// sticks out equally on both sides.
float alignedX(TextHAlignment alignment, float boxWidth, float lineWidth) {
    switch (alignment) {
    case TextHAlignment::Center:
        return (boxWidth - lineWidth) / 2;
    case TextHAlignment::Right:
        return boxWidth - lineWidth;
    case TextHAlignment::Left:
        break;
    }
    return 0;
}

// Height of the first line's top edge above the box's bottom. For a box of 100 and text of 40 that
// is 100 for Top, 70 for Center and 40 for Bottom.
float firstLineTop(TextVAlignment alignment, float boxHeight, float textHeight) {
    switch (alignment) {
    case TextVAlignment::Center:
        return boxHeight - (boxHeight - textHeight) / 2;
    case TextVAlignment::Bottom:
        return textHeight;
    case TextVAlignment::Top:
        break;
    }
    return boxHeight;
}

} // namespace

TextLayout layoutText(const BitmapFont& font, std::u32string_view text, const TextLayoutOptions& options) {
    const float scale = options.scale > 0 ? options.scale : 1;
    const Measurer measurer(font, scale);
    const std::vector<LineRange> lines = breakLines(text, options.box.width, measurer);

    TextLayout layout;
    float widest = 0;
    for (const LineRange& line : lines) {
        layout.lineWidths.push_back(measurer.width(text, line.begin, line.end));
        widest = std::max(widest, layout.lineWidths.back());
    }
    const float lineHeight = font.getLineHeight() * scale;
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    // Without a box width, lines are aligned within the widest line.
    layout.contentSize = Size(options.box.width > 0 ? options.box.width : widest,
                              options.box.height > 0 ? options.box.height : textHeight);

    float lineTop = firstLineTop(options.vAlignment, layout.contentSize.height, textHeight);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        float pen = alignedX(options.hAlignment, layout.contentSize.width, layout.lineWidths[n]);
        char32_t previous = 0;
        for (std::size_t i = lines[n].begin; i < lines[n].end; ++i) {
            const char32_t code = text[i];
            // Kerning and advance must follow the same rules as Measurer::advance, or the glyphs
            // would no longer match the widths used for wrapping and alignment.
            const float kern = previous ? font.kerning(previous, code) * scale : 0;
            pen += kern;
            if (const Glyph* glyph = font.glyph(code);
                glyph && glyph->rect.size.width > 0 && glyph->rect.size.height > 0) {
                const float width = glyph->rect.size.width * scale;
                const float height = glyph->rect.size.height * scale;
                // yOffset counts down from the line's top, while Rect wants the bottom edge: with
                // lineTop 100, offset 5 and height 20 at scale 1, the glyph spans 75 to 95.
                const float top = lineTop - glyph->yOffset * scale;
                layout.glyphs.push_back(
                    {glyph, Rect(pen + glyph->xOffset * scale, top - height, width, height)});
            }
            // Outside the area check above, so a glyph with nothing to draw, such as a space,
            // still moves the pen.
            if (const Glyph* glyph = font.glyph(code)) {
                pen += glyph->xAdvance * scale;
            }
            previous = code;
        }
        lineTop -= lineHeight;
    }
    return layout;
}

} // namespace engine
