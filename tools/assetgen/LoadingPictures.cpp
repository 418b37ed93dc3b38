/*
 * Paints the pictures of the loading screen and lists them with their output paths. The local
 * painters build the logo, the trough, the bar and the dot; the remaining pictures come from
 * shared painters called with fixed sizes. The list holds callables, so a picture is painted only
 * when its recipe is run.
 */
#include "DecorPainter.h"
#include "Effects.h"
#include "FrameCatalog.h"
#include "GemPainter.h"
#include "GlowPainter.h"
#include "Palette.h"
#include "PanelPainter.h"
#include "Shapes.h"
#include "TextStyles.h"

#include <cmath>

namespace assetgen {
namespace {

// Layers go on in order: glowing gems, then the name over their lower tips, then the glints on
// top. The name's picture is 170 high and placed at 78, so it ends at 248 of 250.
Canvas paintLogo() {
    const int w = 620, h = 250;
    Canvas logo(w, h);
    // A row of gems above the name.
    Canvas gems = paintCanvas(w, h, [&](cairo_t* cr) {
        const double sizes[] = {30, 40, 54, 40, 30};
        const int types[] = {5, 2, 1, 3, 6};
        for (int i = 0; i < 5; ++i) {
            // Gives an arch: x runs 186, 248, 310, 372, 434 and y runs 72, 62, 52, 62, 72, with
            // the largest gem at the top.
            const double x = w / 2.0 + (i - 2) * 62, y = 52 + std::abs(i - 2) * 10;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, 0.785398);
            drawGem(cr, -sizes[i] / 2, -sizes[i] / 2, sizes[i], gemColor(types[i]));
            cairo_restore(cr);
        }
    });
    compositeWithGlow(logo, gems, withAlpha(rgb(0xffe6ff), 0.5), 14);
    Canvas name = textPicture("Velmora", logoStyle(124), w, 170);
    composite(logo, name, 0, 78);
    cairo_t* cr = logo.cr();
    drawGlint(cr, 118, 122, 22);
    drawGlint(cr, 520, 200, 16);
    return logo;
}

// Margin 2 plus radius 24 is 26 pixels, within the 28 that 40 % of the height of 70 allows. Equal
// top and bottom colours keep the stretched centre flat.
Canvas paintLoadingTrough() {
    // Nine-sliced with the centre (0.4, 0.4, 0.1, 0.1): rounded corners fit inside 40 % of each side.
    InsetLook look{withAlpha(rgb(0x07041c), 0.85), withAlpha(rgb(0x07041c), 0.85), kGold, 3, 24, 2};
    return paintInsetPanel(100, 70, look);
}

Canvas paintLoadingBar() {
    const int w = 550, h = 56;
    return paintCanvas(w, h, [&](cairo_t* cr) {
        pill(cr, 1, 1, w - 2, h - 2);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, w, 0);
        addStop(fill, 0, rgb(0xff5ab4));
        addStop(fill, 0.5, rgb(0xff9a3a));
        addStop(fill, 1, rgb(0xffdc2e));
        fillWith(cr, fill, true);
        cairo_save(cr);
        // The pill path kept by fillWith becomes the clip, which holds the shading and the stripes
        // inside the round ends. Clipping also empties the path, so the stripes start fresh.
        cairo_clip(cr);
        cairo_pattern_t* shade = verticalGradient(0, h);
        addStop(shade, 0, withAlpha(kWhite, 0.55));
        addStop(shade, 0.45, withAlpha(kWhite, 0.1));
        addStop(shade, 0.55, withAlpha(kBlack, 0.0));
        addStop(shade, 1, withAlpha(rgb(0x5a0818), 0.45));
        cairo_set_source(cr, shade);
        cairo_paint(cr);
        cairo_pattern_destroy(shade);
        // Diagonal stripes give the fill a sense of motion.
        for (double x = -h; x < w; x += 34) {
            // Stripes are 14 wide with gaps of 20 and lean 33.6 to the right. Starting at -h
            // covers the left end: the first stripe lies wholly outside, the second, from -22,
            // enters at the top.
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + h * 0.6, 0);
            cairo_line_to(cr, x + h * 0.6 + 14, 0);
            cairo_line_to(cr, x + 14, h);
            cairo_close_path(cr);
        }
        setSource(cr, withAlpha(kWhite, 0.13));
        cairo_fill(cr);
        cairo_restore(cr);
    });
}

// A radius of 5 in a frame of 16 leaves 3 pixels on each side for the glow.
Canvas paintLoadingDot() {
    Canvas dot = paintCanvas(16, 16, [](cairo_t* cr) {
        circle(cr, 8, 8, 5);
        cairo_pattern_t* p = radialGradient(6.5, 6.5, 0, 8, 8, 5);
        addStop(p, 0, kWhite);
        addStop(p, 1, kGold);
        fillWith(cr, p);
    });
    Canvas out(16, 16);
    compositeWithGlow(out, dot, withAlpha(kGold, 0.8), 3);
    return out;
}

} // namespace

std::vector<FileRecipe> loadingPictures() {
    return {
        {"Textures/Loading/game_main_bg.png", [] { return paintMenuBackgroundHalf(360, 1280); }},
        {"Textures/Loading/game_logo.png", paintLogo},
        {"Textures/Loading/game_loading_bg.png", paintLoadingTrough},
        {"Textures/Loading/game_loading_bar.png", paintLoadingBar},
        {"Textures/Loading/game_loading_glowbar.png", [] { return paintGlowBar(620, 60, rgb(0xff8ad0)); }},
        {"Textures/Loading/game_text_loading.png",
         [] { return textPicture("Loading", labelStyle(40), 180, 56); }},
        {"Textures/Loading/game_loading_point.png", paintLoadingDot},
        {"Textures/Loading/game_loading_circle.png", [] { return paintSpinner(96); }},
    };
}

} // namespace assetgen
