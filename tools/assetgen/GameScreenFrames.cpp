/*
 * Lists the pictures of the play screen: background, corner decorations, score plates, buttons and
 * praise words. The helpers draw the composed ones in layers from back to front, so the order of
 * their drawing calls decides what covers what. The praise words go to a different atlas from the
 * rest, and the loudest is first painted as text and then set on a burst of light.
 */
#include "ButtonPainter.h"
#include "DecorPainter.h"
#include "Effects.h"
#include "FrameCatalog.h"
#include "GemPainter.h"
#include "IconPainter.h"
#include "Palette.h"
#include "Shapes.h"
#include "TextStyles.h"

#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

// A score plate centred on (w/2 + dx, plateCentre) with a gem pendant under it; the score
// label sits on the plate, above the frame's centre.
Canvas paintScorePlate(int w, int h, double plateTop, double plateBottom, bool crown) {
    // The plate's middle must stay 18 above the frame's middle, where the label is. With h = 84
    // and a plate from 2 to 46 the middles are 24 and 42; with h = 104 and 2 to 66 they are 34 and
    // 52.
    Canvas art = paintCanvas(w, h, [&](cairo_t* cr) {
        const double x = 6, pw = w - 12, ph = plateBottom - plateTop;
        // Pendant below the plate.
        cairo_move_to(cr, w * 0.5 - 26, plateBottom - 4);
        // The pendant starts 4 units inside the plate, which is drawn later and hides the joint.
        // Its two sides mirror each other and meet in a point 10 above the bottom edge, so h must
        // leave enough room below the plate.
        cairo_curve_to(cr, w * 0.5 - 14, plateBottom + 6, w * 0.5 - 8, plateBottom + 12, w * 0.5, h - 10);
        cairo_curve_to(cr, w * 0.5 + 8, plateBottom + 12, w * 0.5 + 14, plateBottom + 6, w * 0.5 + 26,
                       plateBottom - 4);
        cairo_close_path(cr);
        cairo_set_line_width(cr, 3);
        setSource(cr, rgb(0x4a2206));
        // Stroking before filling lets the gold cover the inner half of the line, so 1.5 units of
        // outline stay visible.
        cairo_stroke_preserve(cr);
        cairo_pattern_t* gold = verticalGradient(plateBottom, h);
        addStop(gold, 0, kGold);
        addStop(gold, 1, kGoldDark);
        fillWith(cr, gold);
        // Gem position and size scale with the space below the plate. With 38 units there, the gem
        // is centred 15.2 below the plate and sized 9.1.
        drawBrilliant(cr, w * 0.5, plateBottom + (h - plateBottom) * 0.4, (h - plateBottom) * 0.24,
                      gemColor(crown ? 1 : 5));

        roundedRect(cr, x, plateTop, pw, ph, ph / 2);
        cairo_pattern_t* rim = verticalGradient(plateTop, plateBottom);
        addStop(rim, 0, kGoldLight);
        addStop(rim, 0.5, kGold);
        addStop(rim, 1, kGoldDark);
        fillWith(cr, rim);
        // Insetting by 4 and reducing the corner radius by 4 as well keeps the gold rim equally
        // wide around the ends.
        roundedRect(cr, x + 4, plateTop + 4, pw - 8, ph - 8, ph / 2 - 4);
        cairo_pattern_t* body = verticalGradient(plateTop, plateBottom);
        addStop(body, 0, rgb(0x0a0626));
        addStop(body, 1, rgb(0x2a1a6a));
        fillWith(cr, body, true);
        cairo_save(cr);
        // The body's path was kept by the fill and now becomes the clip. The sheen is centred near
        // the top edge, so just the part inside the body shows.
        cairo_clip(cr);
        ellipse(cr, w / 2.0, plateTop + 4, pw * 0.45, ph * 0.22);
        setSource(cr, withAlpha(rgb(0xb8a6ff), 0.16));
        cairo_fill(cr);
        cairo_restore(cr);
        if (crown) {
            cairo_save(cr);
            // Moving the origin before rotating tilts the crown about its own spot, about 17
            // degrees anticlockwise. The clip has been lifted by now, so the crown may stick out
            // over the plate's edge.
            cairo_translate(cr, 24, plateTop + 8);
            cairo_rotate(cr, -0.3);
            drawCrown(cr, 0, 0, 36);
            cairo_restore(cr);
        }
    });
    Canvas out(w, h);
    compositeWithShadow(out, art, {{0, 0, 0.05, 0.55}, 4, 0, 3});
    return out;
}

// The loudest praise word stands on a burst of light: rays and a glow that fade out inside the
// frame, and glints round the word.
Canvas onLightBurst(const Canvas& word, int w, int h, Rgba color) {
    Canvas burst = paintCanvas(w, h, [&](cairo_t* cr) {
        const double radius = w / 2.0;
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        // Squashing the height turns the circle of radius w / 2 into an ellipse that just touches
        // the frame. At 460 by 170 the radius is 230 across and 85 down, and the rays reach zero
        // opacity there, so no cut edge shows.
        cairo_scale(cr, 1, h / static_cast<double>(w));
        constexpr int kRays = 18;
        for (int i = 0; i < kRays; ++i) {
            // Rays stand 20 degrees apart and alternate between wide and narrow. The count has to
            // be even, or two wide rays would meet where the circle closes.
            const double a = i * 2 * std::numbers::pi / kRays, spread = i % 2 ? 0.05 : 0.09;
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, radius, a - spread, a + spread);
            cairo_close_path(cr);
            cairo_pattern_t* ray = radialGradient(0, 0, 0, radius);
            addStop(ray, 0, withAlpha(lighter(color, 0.6), 0.75));
            addStop(ray, 0.5, withAlpha(color, 0.3));
            addStop(ray, 1, withAlpha(color, 0));
            fillWith(cr, ray);
        }
        circle(cr, 0, 0, radius * 0.7);
        cairo_pattern_t* glow = radialGradient(0, 0, 0, radius * 0.7);
        addStop(glow, 0, withAlpha(lighter(color, 0.5), 0.6));
        addStop(glow, 1, withAlpha(color, 0));
        fillWith(cr, glow);
        cairo_restore(cr);
        // Each row holds x and y as fractions of the frame and a size in pixels, so the first
        // glint lies at 55.2, 51 with size 14. They are drawn after the squash is undone and so
        // keep their shape.
        const double glints[][3] = {
            {0.12, 0.3, 14}, {0.86, 0.22, 16}, {0.2, 0.8, 10}, {0.9, 0.74, 12}, {0.5, 0.1, 9}};
        for (const auto& [x, y, r] : glints)
            drawGlint(cr, w * x, h * y, r);
    });
    // The word comes last, so that rays and glints stay behind it.
    placeCentered(burst, word, w / 2.0, h / 2.0);
    return burst;
}

Canvas paintControlButton() {
    Canvas button = paintRoundButton(90, 80, violetButton());
    // Centred 3 units above the middle of the 90-wide canvas, like the cross on the close button.
    placeCentered(button, paintIcon(46, 46, menuIcon(), {.padding = 0.05}), 45, 42);
    return button;
}

} // namespace

std::vector<FrameRecipe> gameScreenFrames() {
    const Atlas a = Atlas::Game1;
    // Names, not list positions, identify the frames, so entries can be grouped freely.
    std::vector<FrameRecipe> frames{
        {"game_bg.png", a, [] { return paintGameBackground(720, 1280); }},
        {"game_dcr_top.png", a, [] { return paintTopBand(720, 180); }},
        {"game_dcr_top_side.png", a, [] { return paintTopCorner(160, 200); }},
        {"game_dcr_bottom_left.png", a, [] { return paintBottomCorner(200, false); }},
        {"game_dcr_bottom_right.png", a, [] { return paintBottomCorner(200, true); }},
        // The labels sit 18 units above each box's centre, so the plates are drawn high in their frames.
        {"game_score_bestbg.png", a, [] { return paintScorePlate(190, 84, 2, 46, true); }},
        {"game_score_curbg.png", a, [] { return paintScorePlate(260, 104, 2, 66, false); }},
        {"game_btn_control.png", a, paintControlButton},
        {"game_func_btn.png", a, [] { return paintButton(218, 132, 206, 116, 34, tealButton()); }},
        {"common_icon_home.png", a, [] { return paintIcon(70, 70, homeIcon()); }},
        {"common_icon_replay.png", a, [] { return paintIcon(70, 70, replayIcon()); }},
        {"game_text_good.png", Atlas::Game2,
         [] {
             // The word's size grows with the praise, from 64 through 68 to 74, and the text boxes
             // widen to match.
             return textPicture(
                 "Good",
                 praiseStyle(64, rgb(0xeaffc8), rgb(0x3ccf5a), rgb(0x0b4a24), withAlpha(rgb(0x9af07a), 0.6)),
                 300, 100);
         }},
        {"game_text_great.png", Atlas::Game2,
         [] {
             return textPicture(
                 "Great",
                 praiseStyle(68, rgb(0xfffbe0), rgb(0xff9a1a), rgb(0x6e2406), withAlpha(rgb(0xffc23a), 0.6)),
                 320, 100);
         }},
        {"game_text_amazing.png", Atlas::Game2,
         [] {
             // The word's 400 by 110 box sits in a 460 by 170 frame, which leaves 30 units on
             // every side for the light.
             return onLightBurst(textPicture("Amazing",
                                             praiseStyle(74, rgb(0xfff0ff), rgb(0xe040c8), rgb(0x3a0a5a),
                                                         withAlpha(rgb(0xff8ae8), 0.7)),
                                             400, 110),
                                 460, 170, rgb(0xff70d8));
         }},
    };
    return frames;
}

} // namespace assetgen
