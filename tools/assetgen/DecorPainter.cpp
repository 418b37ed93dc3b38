/*
 * Paints the night backgrounds and the gold ornaments of the screens. The backgrounds stack a
 * gradient, wide glows and light beams, then a separately blurred layer, then sharp stars and a
 * darkened edge. The ornaments combine drawGoldVine and drawBrilliant on a transparent canvas,
 * which is then composited with a shadow onto the result. Random positions come from generators
 * with fixed seeds, so the order of the random calls is part of the picture: adding or moving one
 * changes what is drawn after it.
 */
#include "DecorPainter.h"

#include "Effects.h"
#include "GemPainter.h"
#include "Palette.h"
#include "Random.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;

// Only the alpha falls to 0 at the radius while the colour stays the same, so the disc has no
// visible edge and no change of tint.
void softDisc(cairo_t* cr, double cx, double cy, double r, Rgba color) {
    cairo_pattern_t* p = radialGradient(cx, cy, 0, r);
    addStop(p, 0, color);
    addStop(p, 1, withAlpha(color, 0));
    circle(cr, cx, cy, r);
    fillWith(cr, p);
}

void nightGradient(cairo_t* cr, double w, double h) {
    cairo_pattern_t* sky = verticalGradient(0, h);
    addStop(sky, 0, kNightTop);
    addStop(sky, 0.5, kNightMid);
    addStop(sky, 1, kNightBottom);
    cairo_rectangle(cr, 0, 0, w, h);
    fillWith(cr, sky);
}

void bokeh(cairo_t* cr, double w, double h, int count, unsigned seed, double maxAlpha) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(10, 46);
        // Gives an index from 0 to 6, which relies on uniform() staying below 1.
        const GemColor& c = kGems[static_cast<std::size_t>(rnd.uniform() * 7)];
        // The random factor scales maxAlpha: with 0.16 the discs lie between 0.04 and 0.16.
        softDisc(cr, x, y, r, withAlpha(c.light, rnd.range(0.25, 1.0) * maxAlpha));
    }
}

void vignette(cairo_t* cr, double w, double h) {
    // Both radii follow the height, not the width. The middle is clear out to h * 0.3, and the
    // shade reaches its full 0.55 at h * 0.78.
    cairo_pattern_t* v = radialGradient(w / 2, h * 0.46, h * 0.3, w / 2, h * 0.46, h * 0.78);
    addStop(v, 0, withAlpha(kNightInk, 0));
    addStop(v, 1, withAlpha(kNightInk, 0.55));
    cairo_rectangle(cr, 0, 0, w, h);
    fillWith(cr, v);
}

void lightBeams(cairo_t* cr, double w, double h, double cx, double cy, int count, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        // Each beam turns from the same saved transform, so angles do not add up. Nine beams are
        // 40 degrees apart, and 0.12 radians turns the whole fan.
        cairo_rotate(cr, i * 2 * kPi / count + 0.12);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, h * 1.2, -h * 0.07);
        cairo_line_to(cr, h * 1.2, h * 0.07);
        cairo_close_path(cr);
        // The light is gone at h * 0.9, before the triangle's flat end at h * 1.2, so that end is
        // never seen.
        cairo_pattern_t* p = radialGradient(0, 0, 0, h * 0.9);
        addStop(p, 0, withAlpha(rgb(0xd8c8ff), alpha));
        addStop(p, 1, withAlpha(rgb(0xd8c8ff), 0));
        fillWith(cr, p);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    (void)w;
}

// Strokes the caller's current path three times, from wide to narrow, and uses it up with the last
// stroke. A width of 4 gives a dark line of 6.5, which leaves 1.25 showing on each side, then gold
// at 4 and a highlight of 1.4.
void goldStroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width + 2.5);
    setSource(cr, withAlpha(rgb(0x3a1a08), 0.7));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    setSource(cr, kGold);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width * 0.35);
    setSource(cr, withAlpha(kGoldLight, 0.9));
    cairo_stroke(cr);
}

struct Point {
    double x, y;
};

// The point at t on the same cubic that cairo_curve_to draws from these four points; t = 0 gives
// p[0] and t = 1 gives p[3]. drawGoldVine needs it to set leaves on the curve.
Point bezierAt(const Point p[4], double t) {
    const double u = 1 - t;
    return {u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
            u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y};
}

// A gold vine along a cubic curve, with leaves on alternate sides and a curl at its end.
void drawGoldVine(cairo_t* cr, const Point p[4], double width, int leaves) {
    cairo_move_to(cr, p[0].x, p[0].y);
    cairo_curve_to(cr, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
    goldStroke(cr, width);
    for (int i = 1; i <= leaves; ++i) {
        // Dividing by leaves + 1 keeps leaves off both ends: three leaves sit at 0.25, 0.5 and
        // 0.75.
        const double t = static_cast<double>(i) / (leaves + 1);
        const Point a = bezierAt(p, t), b = bezierAt(p, t + 0.01);
        // The direction of the curve is taken from a second point slightly further on. The leaf
        // then leans 0.9 radians, about 52 degrees, to one side or the other.
        const double angle = std::atan2(b.y - a.y, b.x - a.x) + (i % 2 ? 0.9 : -0.9);
        cairo_save(cr);
        cairo_translate(cr, a.x, a.y);
        cairo_rotate(cr, angle);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, width * 1.5, -width * 1.6, width * 4, -width * 1.4, width * 5, 0);
        cairo_curve_to(cr, width * 4, width * 1.4, width * 1.5, width * 1.6, 0, 0);
        // cairo keeps the path across a restore, already placed. Restoring before painting means
        // the gradient below runs straight down the picture, so leaves are lit from above
        // whichever way they point.
        cairo_restore(cr);
        cairo_set_line_width(cr, 1.2);
        setSource(cr, rgb(0x5a2e06));
        // The fill that follows covers the inner half of this outline, leaving 0.6 outside the
        // leaf.
        cairo_stroke_preserve(cr);
        cairo_pattern_t* leaf = verticalGradient(a.y - width * 5, a.y + width * 5);
        addStop(leaf, 0, kGoldLight);
        addStop(leaf, 1, kGoldDark);
        fillWith(cr, leaf);
    }
    const Point end = p[3];
    // A cubic leaves its last point along the line from p[2] to p[3], so the curl continues
    // smoothly from there.
    const double dir = std::atan2(p[3].y - p[2].y, p[3].x - p[2].x);
    cairo_new_sub_path(cr);
    // The centre lies one radius to the side of the end point, and the angle dir - pi / 2 points
    // back at that end, so the arc starts exactly where the vine stops. It then runs three
    // quarters of a circle. The new sub-path prevents a joining line from an earlier point.
    cairo_arc(cr, end.x + std::cos(dir + kPi / 2) * width * 2.2,
              end.y + std::sin(dir + kPi / 2) * width * 2.2, width * 2.2, dir - kPi / 2, dir + kPi);
    goldStroke(cr, width * 0.8);
}

} // namespace

// Built from the outside in: a dark ring, the gold setting, the facets, the table over their inner
// tips, and a glint. Each layer hides the middle of the one before.
void drawBrilliant(cairo_t* cr, double cx, double cy, double r, const GemColor& c) {
    cairo_save(cr);
    circle(cr, cx, cy, r + 1.2);
    setSource(cr, rgb(0x4a2206));
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    cairo_pattern_t* setting = verticalGradient(cy - r, cy + r);
    addStop(setting, 0, kGoldLight);
    addStop(setting, 1, kGoldDark);
    fillWith(cr, setting);
    const double g = r * 0.84;
    // Crown facets: sixteen wedges, lit towards the top-left.
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * kPi / 8, a1 = a0 + kPi / 8;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + g * std::cos(a0), cy + g * std::sin(a0));
        cairo_line_to(cr, cx + g * std::cos(a1), cy + g * std::sin(a1));
        cairo_close_path(cr);
        // The value is 1 for a facet facing 5 * pi / 4, which is the top-left because y grows
        // downwards, and 0 for the opposite side. The two facets nearest that direction get about
        // 0.99.
        const double light = 0.5 + 0.5 * std::cos((a0 + a1) / 2 + 3 * kPi / 4);
        // The factors limit the blend: at most 0.5 * 1.6 = 0.8 of the way to the light colour and
        // 0.5 * 1.4 = 0.7 to the dark one.
        const Rgba shade = light > 0.5 ? mix(c.base, c.light, (light - 0.5) * 1.6)
                                       : mix(c.base, c.dark, (0.5 - light) * 1.4);
        // Even facets are pulled 35% back to the base colour, so that neighbours differ and the
        // cut stays visible.
        setSource(cr, i % 2 ? shade : mix(shade, c.base, 0.35));
        cairo_fill(cr);
    }
    regularPolygon(cr, cx, cy, g * 0.55, 8, 22.5);
    // The gradient starts up and left of the centre, matching the light on the facets.
    cairo_pattern_t* table = radialGradient(cx - g * 0.2, cy - g * 0.25, 0, cx, cy, g * 0.6);
    addStop(table, 0, mix(c.base, c.light, 0.7));
    addStop(table, 1, c.base);
    fillWith(cr, table);
    cairo_restore(cr);
    drawGlint(cr, cx - r * 0.38, cy - r * 0.4, r * 0.55);
}

void drawStarField(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double sx = x + rnd.range(0, w), sy = y + rnd.range(0, h);
        const double r = rnd.range(0.6, 1.9), a = rnd.range(0.25, 0.85);
        circle(cr, sx, sy, r);
        setSource(cr, withAlpha(mix(kWhite, kGoldLight, rnd.uniform()), a));
        cairo_fill(cr);
        // This draw decides on a glint, and a glint takes one more number for its size, so
        // changing the 0.08 also moves the stars that follow.
        if (rnd.uniform() < 0.08)
            drawGlint(cr, sx, sy, rnd.range(6, 12), withAlpha(kWhite, 0.8));
    }
}

Canvas paintGameBackground(int w, int h) {
    Canvas canvas = paintCanvas(w, h, [&](cairo_t* cr) {
        nightGradient(cr, w, h);
        softDisc(cr, w * 0.5, h * 0.47, w * 0.95, withAlpha(rgb(0x5b3cc4), 0.42));
        softDisc(cr, w * 0.5, h * 1.02, w * 0.8, withAlpha(rgb(0xb0409c), 0.3));
        softDisc(cr, w * 0.1, h * 0.12, w * 0.45, withAlpha(rgb(0x2a6ad0), 0.18));
        lightBeams(cr, w, h, w * 0.5, -h * 0.05, 9, 0.05);
    });
    // The discs get their own canvas because blur works on a whole canvas; the gradient and beams
    // stay as they are.
    Canvas soft = paintCanvas(w, h, [&](cairo_t* cr) { bokeh(cr, w, h, 34, 7, 0.16); });
    blur(soft, 6);
    composite(canvas, soft, 0, 0);
    cairo_t* cr = canvas.cr();
    // Stars are added after the blurred layer so they stay sharp, and the vignette comes last so
    // that it dims them too.
    drawStarField(cr, 0, 0, w, h, 150, 11);
    vignette(cr, w, h);
    return canvas;
}

Canvas paintMenuBackgroundHalf(int w, int h) {
    // The scene is painted at double width and the left half kept, so glows, beams and vignette
    // are centred on the right edge of the result.
    const int full = w * 2;
    const double logoY = h * 0.24;
    Canvas canvas = paintCanvas(full, h, [&](cairo_t* cr) {
        nightGradient(cr, full, h);
        softDisc(cr, full * 0.5, logoY, full * 0.75, withAlpha(rgb(0x7a4ce0), 0.5));
        softDisc(cr, full * 0.5, logoY, full * 0.3, withAlpha(rgb(0xffb0e0), 0.22));
        softDisc(cr, full * 0.5, h * 0.95, full * 0.7, withAlpha(rgb(0xc04090), 0.3));
        lightBeams(cr, full, h, full * 0.5, logoY, 14, 0.07);
    });
    Canvas soft = paintCanvas(full, h, [&](cairo_t* cr) {
        bokeh(cr, full, h, 40, 23, 0.2);
        // Big out-of-focus gems drifting at the side.
        Random rnd(5);
        for (int i = 0; i < 7; ++i) {
            cairo_save(cr);
            // Limited to the left part of the half, away from the centre line.
            const double x = rnd.range(20, w * 0.7), y = rnd.range(h * 0.4, h * 0.95);
            const double s = rnd.range(50, 110);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rnd.range(-0.6, 0.6));
            // The gem is drawn at full strength into a group and faded as one picture. Fading its
            // layers one by one would let them show through each other.
            cairo_push_group(cr);
            drawGem(cr, -s / 2, -s / 2, s, kGems[static_cast<std::size_t>(i)]);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.22);
            cairo_restore(cr);
        }
    });
    blur(soft, 8);
    composite(canvas, soft, 0, 0);
    cairo_t* cr = canvas.cr();
    drawStarField(cr, 0, 0, full, h, 190, 13);
    vignette(cr, full, h);
    Canvas half(w, h);
    composite(half, canvas, 0, 0);
    return half;
}

Canvas paintTopBand(int w, int h) {
    // Gold vines from the centre gem out to curls with gems well inside the frame, over a soft
    // shade that fades out round the score bar: on a screen wider than the frame its ends still
    // read as ends, and no edge of a fill shows.
    const double trimY = h * 0.93 - 3, endY = h * 0.54;
    Canvas art = paintCanvas(w, h, [&](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, w * 0.5, 0);
        // Squashes the round glow into an ellipse of half-width w * 0.4 and half-height h * 0.95.
        // For a 1000 x 200 band the factor is 190 / 400 = 0.475.
        cairo_scale(cr, 1, h * 0.95 / (w * 0.4));
        softDisc(cr, 0, 0, w * 0.4, withAlpha(kNightInk, 0.42));
        cairo_restore(cr);
        for (const double side : {-1.0, 1.0}) {
            // Turns a distance from the middle into a position on the current side: 0.43 gives w *
            // 0.07 on the left and w * 0.93 on the right.
            const auto x = [&](double share) { return w * (0.5 + side * share); };
            const Point vine[4] = {{x(0), trimY}, {x(0.2), trimY + 2}, {x(0.28), endY}, {x(0.43), endY - 4}};
            drawGoldVine(cr, vine, 4, 3);
            drawBrilliant(cr, x(0.208), h * 0.83, 7, gemColor(6));
            drawBrilliant(cr, x(0.43), endY - 4, 9, gemColor(5));
        }
        // Drawn after both sides, so it covers the point where the two vines meet.
        drawBrilliant(cr, w * 0.5, trimY, 11, gemColor(1));
    });
    Canvas out(w, h);
    compositeWithShadow(out, art, {{0, 0, 0.05, 0.6}, 6, 0, 4});
    return out;
}

Canvas paintTopCorner(int w, int h) {
    Canvas art = paintCanvas(w, h, [&](cairo_t* cr) {
        const Point vine[4] = {
            {w * 0.98, h * 0.92}, {w * 0.55, h * 0.8}, {w * 0.3, h * 0.45}, {w * 0.34, h * 0.16}};
        drawGoldVine(cr, vine, 3, 4);
        const Point twig[4] = {
            {w * 0.02, 0}, {w * 0.12, h * 0.18}, {w * 0.4, h * 0.32}, {w * 0.66, h * 0.33}};
        drawGoldVine(cr, twig, 2.2, 2);
        // Positions scale with the canvas, but radii and vine widths are fixed in pixels, so a
        // different size changes the proportions.
        drawBrilliant(cr, w * 0.74, h * 0.2, 22, gemColor(6));
        drawBrilliant(cr, w * 0.9, h * 0.47, 14, gemColor(7));
        drawBrilliant(cr, w * 0.5, h * 0.07, 10, gemColor(5));
        drawGlint(cr, w * 0.62, h * 0.1, 14);
    });
    Canvas out(w, h);
    compositeWithShadow(out, art, {{0, 0, 0.05, 0.55}, 4, 0, 3});
    return out;
}

Canvas paintBottomCorner(int size, bool mirrored) {
    const double s = size;
    Canvas art = paintCanvas(size, size, [&](cairo_t* cr) {
        if (mirrored) {
            // Together these map x to s - x. The order matters: scaling first would put the
            // drawing outside the canvas. The lighting on the gems is mirrored along with the
            // rest.
            cairo_translate(cr, s, 0);
            cairo_scale(cr, -1, 1);
        }
        softDisc(cr, 0, s, s * 0.75, withAlpha(rgb(0x8a5cff), 0.2));
        const Point vine[4] = {{0, s * 0.18}, {s * 0.42, s * 0.22}, {s * 0.78, s * 0.55}, {s * 0.84, s}};
        drawGoldVine(cr, vine, 3, 5);
        const Point twig[4] = {{0, s * 0.5}, {s * 0.2, s * 0.5}, {s * 0.42, s * 0.68}, {s * 0.5, s * 0.9}};
        drawGoldVine(cr, twig, 2.2, 2);
        drawBrilliant(cr, s * 0.2, s * 0.8, 24, gemColor(1));
        drawBrilliant(cr, s * 0.44, s * 0.9, 14, gemColor(4));
        drawBrilliant(cr, s * 0.1, s * 0.58, 11, gemColor(2));
        drawGlint(cr, s * 0.32, s * 0.66, 14);
    });
    Canvas out(size, size);
    compositeWithShadow(out, art, {{0, 0, 0.05, 0.5}, 4, 0, 3});
    return out;
}

Canvas paintFlower(int size) {
    const double s = size, c = s * 0.52;
    Canvas art = paintCanvas(size, size, [&](cairo_t* cr) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Two leaves behind the blossom.
        for (double a : {-2.4, 2.6}) {
            cairo_save(cr);
            cairo_translate(cr, c, c);
            cairo_rotate(cr, a);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, s * 0.12, -s * 0.1, s * 0.36, -s * 0.08, s * 0.46, 0);
            cairo_curve_to(cr, s * 0.36, s * 0.08, s * 0.12, s * 0.1, 0, 0);
            cairo_restore(cr);
            cairo_pattern_t* leaf = verticalGradient(0, s);
            addStop(leaf, 0, rgb(0x9af07a));
            addStop(leaf, 1, rgb(0x1a8a3a));
            cairo_set_line_width(cr, 3);
            setSource(cr, rgb(0x0c3a1c));
            cairo_stroke_preserve(cr);
            fillWith(cr, leaf);
        }
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_translate(cr, c, c);
            // Petals are 72 degrees apart, and later ones overlap earlier ones. As with the
            // leaves, the transform is undone before painting, so the gradient round the flower's
            // centre shades them all alike.
            cairo_rotate(cr, i * 2 * kPi / 5);
            ellipse(cr, 0, -s * 0.2, s * 0.14, s * 0.21);
            cairo_restore(cr);
            cairo_set_line_width(cr, 3);
            setSource(cr, rgb(0x5a0c52));
            cairo_stroke_preserve(cr);
            cairo_pattern_t* petal = radialGradient(c, c, s * 0.04, s * 0.42);
            addStop(petal, 0, rgb(0xfff0fa));
            addStop(petal, 0.45, rgb(0xff8ad8));
            addStop(petal, 1, rgb(0xc83aa8));
            fillWith(cr, petal);
        }
        drawBrilliant(cr, c, c, s * 0.11, gemColor(3));
        drawGlint(cr, c - s * 0.16, c - s * 0.2, s * 0.1);
    });
    Canvas out(size, size);
    compositeWithShadow(out, art, {{0, 0, 0.05, 0.5}, 3, 0, 2});
    return out;
}

// Width is measured between the outer points; the balls on them add w * 0.07 on each side, so a
// crown of width 100 covers 114. There is no save and restore around it, so the caller's line
// width and join are changed.
void drawCrown(cairo_t* cr, double cx, double cy, double width) {
    const double w = width, h = width * 0.72, x = cx - w / 2, y = cy - h / 2;
    cairo_move_to(cr, x + w * 0.08, y + h);
    cairo_line_to(cr, x, y + h * 0.3);
    cairo_line_to(cr, x + w * 0.3, y + h * 0.55);
    cairo_line_to(cr, x + w * 0.5, y);
    cairo_line_to(cr, x + w * 0.7, y + h * 0.55);
    cairo_line_to(cr, x + w, y + h * 0.3);
    cairo_line_to(cr, x + w * 0.92, y + h);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, std::max(2.0, w * 0.07));
    setSource(cr, rgb(0x4a2206));
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = verticalGradient(y, y + h);
    addStop(gold, 0, kGoldLight);
    addStop(gold, 0.5, kGold);
    addStop(gold, 1, kGoldDark);
    fillWith(cr, gold);
    for (double t : {0.0, 0.5, 1.0}) {
        // The middle point reaches the top of the crown, while the outer two stop at 30% of its
        // height, as in the outline above.
        const double px = x + w * t, py = t == 0.5 ? y : y + h * 0.3;
        circle(cr, px, py, w * 0.07);
        setSource(cr, kGoldLight);
        cairo_fill(cr);
    }
    drawBrilliant(cr, cx, y + h * 0.7, w * 0.11, gemColor(1));
}

} // namespace assetgen
