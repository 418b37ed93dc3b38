/*
 * Renders characters into trimmed pictures, packs them onto one page and describes them in a text
 * .fnt file beside the page's PNG. The line metrics are measured first, because all glyphs are
 * drawn against the same line top and gradient. packPage() must then set each glyph's place before
 * the page is composed and the char lines are written. Characters are handled one byte at a time,
 * so multi-byte text would be split.
 */
#include "BitmapFont.h"

#include "AtlasPacker.h"
#include "OutputFiles.h"
#include "PngFile.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// The offsets lead from the pen position and line top to the corner of the trimmed picture; x and
// y are its place on the page. A blank glyph keeps an empty picture and zeros for all four.
struct Glyph {
    int id = 0;
    Canvas picture; // trimmed to its painted pixels
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int x = 0, y = 0;
};

struct LineMetrics {
    int lineHeight = 0;
    int base = 0;
    double inkTop = 0;    // top of the digits / capitals, from the line top
    double inkBottom = 0; // baseline
};

LineMetrics lineMetrics(const TextStyle& style) {
    TextMeasure m = measureText("0123456789HXgy", style.size);
    // Measured apart from the string above, whose g and y reach below the baseline and would
    // stretch the gradient.
    TextMeasure caps = measureText("0H", style.size);
    LineMetrics line;
    line.lineHeight = static_cast<int>(std::ceil(m.logical.height));
    line.base = static_cast<int>(std::lround(m.baseline));
    line.inkTop = caps.ink.y;
    line.inkBottom = caps.ink.y + caps.ink.height;
    return line;
}

// The painted box of a canvas; empty (w == 0) when nothing is painted.
void paintedBox(const Canvas& c, int& bx, int& by, int& bw, int& bh) {
    const std::uint32_t* px = c.pixels();
    const int stride = c.stridePixels();
    // Starting from an inverted box lets the first painted pixel set all four sides, and leaves x1
    // at -1 when there is none.
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if ((px[y * stride + x] >> 24) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // The corners are inclusive, so columns 3 to 7 give a width of 5. For a blank canvas bx and by
    // hold the canvas size, so check bw before using them.
    bx = x0, by = y0, bw = x1 < 0 ? 0 : x1 - x0 + 1, bh = y1 < 0 ? 0 : y1 - y0 + 1;
}

Glyph rasterise(char ch, const TextStyle& style, const LineMetrics& line, int tracking) {
    const std::string text(1, ch);
    const TextMeasure m = measureText(text, style.size);
    const int pad = static_cast<int>(textMargin(style));
    // Ink can reach past the logical width, so the wider of the two counts: logical 30, ink from 1
    // and 31 wide, pad 4 give 32 + 8 = 40.
    const int w = static_cast<int>(std::ceil(std::max(m.logical.width, m.ink.x + m.ink.width))) + 2 * pad;
    const int h = line.lineHeight + 2 * pad;
    Canvas cell(w, h);
    LayoutPtr layout = makeTextLayout(cell.cr(), text, style.size);
    // Every glyph shares one gradient, from the top of the capitals to the baseline.
    drawText(cell, layout.get(), pad, pad, pad + line.inkTop, pad + line.inkBottom, style);

    Glyph g;
    g.id = static_cast<unsigned char>(ch);
    // Based on the logical width rather than the painted one, so an outline does not push letters
    // apart. A width of 30.4 with tracking -2 advances 28.
    g.xadvance = static_cast<int>(std::lround(m.logical.width)) + tracking;
    int bx, by, bw, bh;
    paintedBox(cell, bx, by, bw, bh);
    // A space ends here: it needs an advance but no picture.
    if (bw == 0)
        return g;
    g.picture = Canvas(bw, bh);
    composite(g.picture, cell, -bx, -by, 1.0, CAIRO_OPERATOR_SOURCE);
    // Taking off the pad can give a negative offset: paint starting at column 2 with a pad of 4
    // gives -2, left of the pen.
    g.xoffset = bx - pad;
    g.yoffset = by - pad;
    return g;
}

// Kerning pairs of the font, as the difference between a pair's advance and its two advances.
std::vector<std::string> kerningLines(const std::string& characters, double size) {
    // Nothing is drawn on this canvas; it only supplies the context that the layout needs.
    Canvas scratch(1, 1);
    LayoutPtr layout = makeTextLayout(scratch.cr(), "", size);
    auto advance = [&](const std::string& text) {
        pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
        PangoRectangle logical;
        pango_layout_get_extents(layout.get(), nullptr, &logical);
        return logical.width / double(PANGO_SCALE);
    };
    std::vector<double> single;
    for (char c : characters)
        single.push_back(advance(std::string(1, c)));
    std::vector<std::string> lines;
    // Both orders of a pair are measured, since AV and VA can differ.
    for (std::size_t i = 0; i < characters.size(); ++i)
        for (std::size_t j = 0; j < characters.size(); ++j) {
            const char a = characters[i], b = characters[j];
            if (a == ' ' || b == ' ')
                continue;
            // If a pair advances 38.6 and its letters 21 and 20 alone, delta is -2.4 and the
            // amount written is -2.
            const double delta = advance(std::string{a, b}) - single[i] - single[j];
            if (std::abs(delta) < 0.4)
                continue;
            lines.push_back("kerning first=" + std::to_string(static_cast<unsigned char>(a)) +
                            " second=" + std::to_string(static_cast<unsigned char>(b)) +
                            " amount=" + std::to_string(std::lround(delta)) + "\n");
        }
    return lines;
}

// The glyphs on the smallest page that holds them, a pixel apart from each other and the edge.
SheetSize packPage(std::vector<Glyph>& glyphs) {
    // One pixel on each side: a 20 x 30 glyph reserves 22 x 32 and is placed at +1, leaving two
    // pixels between touching neighbours and at least one at the page edge.
    constexpr int kPadding = 2;
    std::vector<PackRect> rects;
    // Runs parallel to rects, whose order packing keeps. The pointers stay valid because glyphs is
    // not resized here.
    std::vector<Glyph*> painted;
    for (Glyph& glyph : glyphs) {
        if (!glyph.picture.empty()) {
            rects.push_back({glyph.picture.width() + kPadding, glyph.picture.height() + kPadding});
            painted.push_back(&glyph);
        }
    }
    // Throws when the glyphs do not fit, and also when none of them is painted.
    const SheetSize page = packLeastArea(rects);
    for (std::size_t i = 0; i < painted.size(); ++i) {
        painted[i]->x = rects[i].x + 1;
        painted[i]->y = rects[i].y + 1;
    }
    return page;
}

} // namespace

void writeBitmapFont(const std::filesystem::path& folder, const BitmapFontRecipe& font) {
    const LineMetrics line = lineMetrics(font.style);
    std::vector<Glyph> glyphs;
    // A character listed twice gets two glyphs and two char lines.
    for (char ch : font.characters)
        glyphs.push_back(rasterise(ch, font.style, line, font.tracking));
    const SheetSize size = packPage(glyphs);
    const int pageW = size.width, pageH = size.height;

    Canvas page(pageW, pageH);
    for (const Glyph& g : glyphs)
        if (!g.picture.empty())
            composite(page, g.picture, g.x, g.y, 1.0, CAIRO_OPERATOR_SOURCE);

    const std::string pageFile = font.name + ".png";
    std::ostringstream fnt;
    fnt << "info face=\"DejaVu Sans Bold\" size=" << std::lround(font.style.size)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 "
           "outline="
        << std::lround(font.style.outlineWidth) << "\n";
    fnt << "common lineHeight=" << line.lineHeight << " base=" << line.base << " scaleW=" << pageW
        << " scaleH=" << pageH << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    fnt << "page id=0 file=\"" << pageFile << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        // Blank glyphs still get a char line, with zero size, because it carries their advance;
        // the count above includes them.
        const int w = g.picture.empty() ? 0 : g.picture.width();
        const int h = g.picture.empty() ? 0 : g.picture.height();
        fnt << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << w << " height=" << h
            << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance
            << " page=0 chnl=15\n";
    }
    if (font.kerning) {
        const std::vector<std::string> pairs = kerningLines(font.characters, font.style.size);
        fnt << "kernings count=" << pairs.size() << "\n";
        for (const std::string& p : pairs)
            fnt << p;
    }
    // Both files are written last, so a failure in packing leaves neither behind.
    writePng(folder / pageFile, page);
    writeTextFile(folder / (font.name + ".fnt"), fnt.str());
}

} // namespace assetgen
