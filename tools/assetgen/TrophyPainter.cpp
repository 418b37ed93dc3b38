/*
 * Paints a trophy, a burst of light rays and a captioned ribbon, all from vector shapes. Each is
 * first drawn on its own canvas, back to front, so that later parts hide the joints of earlier
 * ones. Trophy and ribbon are then composited with a shadow cast by the whole silhouette, while
 * the rays are blurred instead. Positions are mostly fractions of the picture's size, so the
 * shapes scale with it.
 */
#include "TrophyPainter.h"

#include "Effects.h"
#include "GemPainter.h"
#include "Palette.h"
#include "Shapes.h"
#include "TextPicture.h"

#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;

// Horizontal gradient with its brightest band left of the middle. Callers pass the part's own left
// and right edges, so the highlight sits at the same relative place on each: on a bowl from 0.2 to
// 0.8 it falls near 0.43.
cairo_pattern_t* metal(double x0, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    addStop(p, 0, rgb(0xa8600a));
    addStop(p, 0.22, rgb(0xffd24a));
    addStop(p, 0.38, rgb(0xfff6c8));
    addStop(p, 0.6, rgb(0xffc23a));
    addStop(p, 1, rgb(0x9a5008));
    return p;
}

// Strokes the current path before filling it, so the fill hides the inner half of the line and a
// width of 6 shows as 3 outside the shape.
void outlineAndFill(cairo_t* cr, cairo_pattern_t* fill, double width) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    setSource(cr, rgb(0x4a2206));
    cairo_stroke_preserve(cr);
    fillWith(cr, fill);
}

// Leaves the bowl as the current path, for painting it and later for clipping its sheen to the
// same shape.
void bowlPath(cairo_t* cr, double s) {
    const double top = s * 0.2, left = s * 0.2, right = s * 0.8, bottom = s * 0.62;
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, right, top);
    cairo_curve_to(cr, right, s * 0.45, s * 0.64, bottom, s * 0.54, bottom + s * 0.02);
    cairo_line_to(cr, s * 0.46, bottom + s * 0.02);
    cairo_curve_to(cr, s * 0.36, bottom, left, s * 0.45, left, top);
    cairo_close_path(cr);
}

} // namespace

Canvas paintTrophy(int size) {
    // Line widths and corner radii are given for a 500 pixel picture; at size 250 u is 0.5 and a
    // line of 6 becomes 3.
    const double s = size, u = s / 500;
    Canvas art = paintCanvas(size, size, [&](cairo_t* cr) {
        // Handles behind the bowl.
        for (double side : {-1.0, 1.0}) {
            // The centres lie at 0.2 and 0.8, on the bowl's upper edges, so the bowl painted later
            // covers the inner part of each ring.
            const double cx = s / 2 + side * s * 0.3, cy = s * 0.34;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, s * 0.11, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            // Running the inner circle the opposite way cancels the winding, which makes it a hole
            // under Cairo's default fill rule. The new sub-path avoids a line joining the two
            // circles.
            cairo_arc_negative(cr, cx, cy, s * 0.07, 2 * kPi, 0);
            outlineAndFill(cr, metal(cx - s * 0.11, cx + s * 0.11), 6 * u);
        }
        // Plinth.
        roundedRect(cr, s * 0.27, s * 0.8, s * 0.46, s * 0.14, 14 * u);
        cairo_pattern_t* plinth = verticalGradient(s * 0.8, s * 0.94);
        addStop(plinth, 0, rgb(0x7a4ae0));
        addStop(plinth, 1, rgb(0x2a1270));
        outlineAndFill(cr, plinth, 6 * u);
        // Reaches from 0.74 to 0.82, over the plinth's top at 0.8; the stem, drawn later, ends at
        // 0.75 and overlaps it in turn.
        roundedRect(cr, s * 0.31, s * 0.74, s * 0.38, s * 0.08, 10 * u);
        outlineAndFill(cr, metal(s * 0.31, s * 0.69), 6 * u);
        roundedRect(cr, s * 0.38, s * 0.84, s * 0.24, s * 0.06, 6 * u);
        cairo_pattern_t* plate = verticalGradient(s * 0.84, s * 0.9);
        addStop(plate, 0, kGoldLight);
        addStop(plate, 1, kGoldDark);
        fillWith(cr, plate);
        // Stem with a knob.
        cairo_move_to(cr, s * 0.44, s * 0.62);
        cairo_line_to(cr, s * 0.56, s * 0.62);
        cairo_curve_to(cr, s * 0.54, s * 0.68, s * 0.6, s * 0.72, s * 0.62, s * 0.75);
        cairo_line_to(cr, s * 0.38, s * 0.75);
        cairo_curve_to(cr, s * 0.4, s * 0.72, s * 0.46, s * 0.68, s * 0.44, s * 0.62);
        cairo_close_path(cr);
        outlineAndFill(cr, metal(s * 0.38, s * 0.62), 6 * u);
        // Painted before the bowl, whose base at 0.64 then covers the knob's upper part.
        ellipse(cr, s * 0.5, s * 0.65, s * 0.08, s * 0.03);
        outlineAndFill(cr, metal(s * 0.42, s * 0.58), 5 * u);
        // Bowl with its rim.
        bowlPath(cr, s);
        outlineAndFill(cr, metal(s * 0.2, s * 0.8), 7 * u);
        ellipse(cr, s * 0.5, s * 0.2, s * 0.31, s * 0.05);
        cairo_pattern_t* rim = verticalGradient(s * 0.15, s * 0.25);
        addStop(rim, 0, kGoldLight);
        addStop(rim, 1, rgb(0xd08a18));
        outlineAndFill(cr, rim, 6 * u);
        // A smaller dark ellipse set slightly low inside the rim reads as the cup's opening.
        ellipse(cr, s * 0.5, s * 0.205, s * 0.26, s * 0.03);
        setSource(cr, rgb(0x8a4a08));
        cairo_fill(cr);
        // Sheen down the left of the bowl.
        cairo_save(cr);
        // The path has to be built again because the earlier one was used up by painting; as a
        // clip it keeps the ellipse inside the bowl.
        bowlPath(cr, s);
        cairo_clip(cr);
        ellipse(cr, s * 0.34, s * 0.36, s * 0.05, s * 0.13);
        setSource(cr, withAlpha(kWhite, 0.5));
        cairo_fill(cr);
        cairo_restore(cr);
        // A ruby in the middle of the bowl and a small star above the rim.
        cairo_save(cr);
        // Moving the origin to the gem's centre first makes the rotation turn it in place, and the
        // box from -0.07 to 0.07 stays centred. The restore returns the glints to picture
        // coordinates.
        cairo_translate(cr, s * 0.5, s * 0.39);
        cairo_rotate(cr, kPi / 4);
        drawGem(cr, -s * 0.07, -s * 0.07, s * 0.14, gemColor(1));
        cairo_restore(cr);
        drawGlint(cr, s * 0.3, s * 0.28, s * 0.07);
        drawGlint(cr, s * 0.66, s * 0.16, s * 0.05);
    });
    Canvas out(size, size);
    compositeWithShadow(out, art, {{0, 0, 0.05, 0.5}, 10 * u, 0, 8 * u});
    return out;
}

// Each ray is a wedge about 15 degrees wide, so up to 24 fit around the circle without
// overlapping; 12 rays leave gaps about as wide as themselves. With zero rays the loop is skipped
// and just the core is painted.
Canvas paintGlowRays(int size, int rays) {
    const double c = size / 2.0;
    Canvas art = paintCanvas(size, size, [&](cairo_t* cr) {
        cairo_translate(cr, c, c);
        for (int i = 0; i < rays; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * 2 * kPi / rays);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, c * 1.0, -c * 0.13);
            cairo_line_to(cr, c * 1.0, c * 0.13);
            cairo_close_path(cr);
            // Transparent at radius c, so the wedge's straight outer edge does not show.
            cairo_pattern_t* ray = radialGradient(0, 0, c * 0.1, c);
            addStop(ray, 0, withAlpha(rgb(0xfff2b0), 0.9));
            addStop(ray, 0.6, withAlpha(kGold, 0.35));
            addStop(ray, 1, withAlpha(kGold, 0));
            fillWith(cr, ray);
            cairo_restore(cr);
        }
        // Covers the centre where the wedges meet, and fades out before its own edge.
        cairo_pattern_t* core = radialGradient(0, 0, 0, c * 0.6);
        addStop(core, 0, withAlpha(rgb(0xfffbe6), 0.95));
        addStop(core, 0.5, withAlpha(rgb(0xffd86a), 0.45));
        addStop(core, 1, withAlpha(rgb(0xffb020), 0));
        circle(cr, 0, 0, c * 0.6);
        fillWith(cr, core);
    });
    // The radius follows the size, 6 for a 500 pixel picture, so the rays look equally soft at any
    // scale.
    blur(art, size * 0.012);
    return art;
}

Canvas paintRibbon(int w, int h, const char* text, double textSize) {
    Canvas art = paintCanvas(w, h, [&](cairo_t* cr) {
        // For h = 100 the band runs from 15 to 77 at its ends and the tails from 29 to 91, so they
        // hang 14 lower and look as if they were behind it.
        const double bh = h * 0.62, y = (h - bh) / 2 - h * 0.04, tail = w * 0.1, fold = h * 0.14;
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Tails behind the band, with a dark fold.
        for (double side : {-1.0, 1.0}) {
            // `edge` stays 4 pixels inside the picture to leave room for the outline; `inner`
            // reaches 6 pixels under the band so no gap opens between them.
            const double edge = side < 0 ? 4 : w - 4;
            const double inner = side < 0 ? tail + 6 : w - tail - 6;
            cairo_move_to(cr, inner, y + fold);
            cairo_line_to(cr, edge, y + fold);
            // Subtracting side * tail moves the point inwards on both sides, cutting the
            // swallowtail notch.
            cairo_line_to(cr, edge - side * tail * 0.45, y + fold + bh / 2);
            cairo_line_to(cr, edge, y + fold + bh);
            cairo_line_to(cr, inner, y + fold + bh);
            cairo_close_path(cr);
            cairo_set_line_width(cr, 4);
            setSource(cr, rgb(0x4a0616));
            cairo_stroke_preserve(cr);
            setSource(cr, rgb(0xb0183a));
            cairo_fill(cr);
            const double bandEdge = side < 0 ? tail : w - tail;
            // A dark sliver joins the band's lower corner to the tail's, suggesting the ribbon
            // folding backwards.
            cairo_move_to(cr, bandEdge, y + bh);
            cairo_line_to(cr, inner, y + fold + bh);
            cairo_line_to(cr, inner, y + bh);
            cairo_close_path(cr);
            setSource(cr, rgb(0x5a0818));
            cairo_fill(cr);
        }
        // The band, slightly arched.
        cairo_move_to(cr, tail, y);
        // Control points 0.08h above the ends lift the middle by three quarters of that, 6 pixels
        // for h = 100. The lower edge bends equally, which keeps the band's thickness constant.
        cairo_curve_to(cr, w * 0.35, y - h * 0.08, w * 0.65, y - h * 0.08, w - tail, y);
        cairo_line_to(cr, w - tail, y + bh);
        cairo_curve_to(cr, w * 0.65, y + bh - h * 0.08, w * 0.35, y + bh - h * 0.08, tail, y + bh);
        cairo_close_path(cr);
        cairo_set_line_width(cr, 4);
        setSource(cr, rgb(0x4a0616));
        cairo_stroke_preserve(cr);
        cairo_pattern_t* band = verticalGradient(y - h * 0.08, y + bh);
        addStop(band, 0, rgb(0xff8a9a));
        addStop(band, 0.45, rgb(0xe8283c));
        addStop(band, 1, rgb(0x9a1030));
        fillWith(cr, band);
        // Repeats the upper edge 6 pixels lower and inset at both ends, as a gold trim line.
        cairo_move_to(cr, tail + 4, y + 6);
        cairo_curve_to(cr, w * 0.35, y - h * 0.08 + 6, w * 0.65, y - h * 0.08 + 6, w - tail - 4, y + 6);
        cairo_set_line_width(cr, 2.5);
        setSource(cr, withAlpha(kGoldLight, 0.85));
        cairo_stroke(cr);
    });
    TextStyle style;
    style.size = textSize;
    style.top = rgb(0xfffbe6);
    style.bottom = rgb(0xffd24a);
    style.outline = rgb(0x5a0818);
    style.outlineWidth = 3.5;
    style.shadow = {{0.2, 0, 0.05, 0.6}, 3, 0, 2};
    // The band spans 0.8 of the width, so 0.78 keeps the caption on it; longer text is shrunk to
    // fit. `text` must be a valid null-terminated string.
    Canvas label = textPicture(text, style, static_cast<int>(w * 0.78), h);
    Canvas out(w, h);
    compositeWithShadow(out, art, {{0, 0, 0.05, 0.5}, 4, 0, 3});
    // The lift matches the arch: for h = 100 the band's middle is at 46 - 6 = 40, a tenth of the
    // height above the picture's centre.
    composite(out, label, std::round((w - label.width()) / 2.0), -std::round(h * 0.1));
    return out;
}

} // namespace assetgen
