/*
 * Lays out a preview sheet and writes it as a PNG. From top to bottom it holds the scenes at half
 * size, the strips at full size, the gem strip on the background, and a grid of labelled pictures.
 * The total size is worked out first, because the canvas cannot grow; the drawing then repeats the
 * same steps, so a change to a gap or height must be made in both places.
 */
#include "ContactSheet.h"

#include "Palette.h"
#include "PngFile.h"
#include "Shapes.h"
#include "TextPicture.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr int kColumns = 8;
constexpr int kCell = 240;
constexpr int kLabel = 40;
constexpr int kGap = 10;
constexpr int kStrip = 260;

void label(cairo_t* cr, const std::string& text, double x, double y, double size, Rgba color) {
    LayoutPtr layout = makeTextLayout(cr, text, size);
    cairo_move_to(cr, x, y);
    setSource(cr, color);
    pango_cairo_show_layout(cr, layout.get());
}

// Shows through the transparent parts of a picture. Odd rows start one square in, and the min()
// calls cut squares off at the right and bottom edges.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    setSource(cr, rgb(0x2a2440));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    setSource(cr, rgb(0x38304f));
    for (double cy = 0; cy < h; cy += 16)
        for (double cx = static_cast<int>(cy / 16) % 2 ? 16 : 0; cx < w; cx += 32)
            cairo_rectangle(cr, x + cx, y + cy, std::min(16.0, w - cx), std::min(16.0, h - cy));
    cairo_fill(cr);
}

void drawFitted(cairo_t* cr, const Canvas& picture, double x, double y, double box) {
    // The cap at 1 keeps small pictures at their own size. A 480 x 240 picture in a box of 240
    // gets scale 0.5, becomes 240 x 120 and is moved down by 60.
    const double scale = std::min(1.0, box / std::max(picture.width(), picture.height()));
    const double w = picture.width() * scale, h = picture.height() * scale;
    cairo_save(cr);
    cairo_translate(cr, x + (box - w) / 2, y + (box - h) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    // The filter belongs to the source pattern, so it has to be set after each new source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void gemStrip(cairo_t* cr, const std::vector<const Canvas*>& gems, const Canvas& background, int width) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, kStrip);
    cairo_clip(cr);
    // The clip is set before scaling, so it stays in sheet pixels, while the offset below is in
    // background pixels and skips the top 40% of the picture.
    cairo_scale(cr, static_cast<double>(width) / background.width(),
                static_cast<double>(width) / background.width());
    cairo_set_source_surface(cr, background.surface(), 0, -background.height() * 0.4);
    cairo_paint(cr);
    cairo_restore(cr);
    double x = 20;
    for (const Canvas* gem : gems) {
        cairo_set_source_surface(cr, gem->surface(), x, 20);
        cairo_paint(cr);
        x += 86;
    }
    // The same gems at the tray's scale, laid out as little pieces.
    for (double scale : {0.4, 0.35}) {
        x += 30;
        for (const Canvas* gem : gems) {
            for (int row = 0; row < 2; ++row) {
                cairo_save(cr);
                // Rows are 82 units apart before scaling. At 0.4 they start at y = 40 and 72.8;
                // the 0.35 pass is pushed 90 lower, to 130 and 158.7.
                cairo_translate(cr, x, 40 + row * 82 * scale + (scale < 0.38 ? 90 : 0));
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, gem->surface(), 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            x += 82 * scale;
        }
        // Goes back to the start of this group, so that the next scale lands below it, only 30 to
        // the right.
        x -= 82 * scale * gems.size();
    }
    label(cr, "gems at 1.0, 0.4 and 0.35", 20, kStrip - 40, 18, kWhite);
}

} // namespace

void writeContactSheet(const std::filesystem::path& path, const std::vector<SheetEntry>& entries,
                       const std::vector<const Canvas*>& gems, const Canvas& background,
                       const std::vector<Canvas>& scenes, const std::vector<Canvas>& strips) {
    // Rounds up: 17 entries need (17 + 7) / 8 = 3 rows, and none need 0.
    const int rows = static_cast<int>((entries.size() + kColumns - 1) / kColumns);
    int width = kColumns * (kCell + kGap) + kGap;
    int scenesWidth = kGap;
    for (const Canvas& scene : scenes)
        scenesWidth += scene.width() / 2 + kGap;
    width = std::max(width, scenesWidth);
    // Takes the first scene's height for the whole row, so the scenes are expected to be equally
    // high.
    int sceneHeight = scenes.empty() ? 0 : scenes.front().height() / 2 + kGap;
    const int sceneTop = sceneHeight;
    for (const Canvas& strip : strips)
        sceneHeight += strip.height() + kGap;
    const int height = sceneHeight + kStrip + rows * (kCell + kLabel + kGap) + kGap;
    Canvas sheet(width, height);
    cairo_t* cr = sheet.cr();
    setSource(cr, rgb(0x121020));
    cairo_paint(cr);
    double sx = kGap;
    for (const Canvas& scene : scenes) {
        cairo_save(cr);
        cairo_translate(cr, sx, kGap);
        cairo_scale(cr, 0.5, 0.5);
        cairo_set_source_surface(cr, scene.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        sx += scene.width() / 2.0 + kGap;
    }
    double sy = sceneTop + kGap;
    for (const Canvas& strip : strips) {
        cairo_set_source_surface(cr, strip.surface(), kGap, sy);
        cairo_paint(cr);
        sy += strip.height() + kGap;
    }
    // From here on y = 0 is the top of the gem strip; the shift stays in force for the grid too.
    cairo_translate(cr, 0, sceneHeight);
    gemStrip(cr, gems, background, width);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entry 10 falls in column 2 of row 1: x = 10 + 2 * 250 = 510 and y = 260 + 10 + 290 =
        // 560.
        const double x = kGap + static_cast<double>(i % kColumns) * (kCell + kGap);
        const double y = kStrip + kGap + static_cast<double>(i / kColumns) * (kCell + kLabel + kGap);
        checker(cr, x, y, kCell, kCell);
        drawFitted(cr, *entries[i].picture, x, y, kCell);
        label(cr, entries[i].name, x + 2, y + kCell + 2, 14, kWhite);
        label(cr,
              std::to_string(entries[i].picture->width()) + " x " +
                  std::to_string(entries[i].picture->height()),
              x + 2, y + kCell + 20, 12, rgb(0xb0a8d0));
    }
    writePng(path, sheet, 1);
}

} // namespace assetgen
