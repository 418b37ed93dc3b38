/*
 * Paints the layers of the energy ball with cairo: a gold ring with dark glass, a liquid fill, a
 * turning glow and a count badge. The orb and the fill derive the glass radius from one shared
 * fraction, so at equal sizes the fill covers the glass exactly. The glow is drawn around a
 * cleared centre, and its angle depends only on the frame number, so frames can be painted in any
 * order.
 */
#include "EnergyBallPainter.h"

#include "Effects.h"
#include "GemPainter.h"
#include "Palette.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace assetgen {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kInner = 0.38; // radius of the glass, as a fraction of the frame
} // namespace

Canvas paintEnergyOrb(int size) {
    // At size 130 the centre is 65, the ring's outer radius 59.8 and the glass radius 49.4. The
    // gap between ring and canvas edge leaves room for the shadow.
    const double c = size / 2.0, r = size * 0.46, ri = size * kInner;
    Canvas art = paintCanvas(size, size, [&](cairo_t* cr) {
        circle(cr, c, c, r);
        cairo_pattern_t* ring = verticalGradient(c - r, c + r);
        addStop(ring, 0, kGoldLight);
        addStop(ring, 0.5, kGold);
        addStop(ring, 1, kGoldDark);
        // The path is kept after this fill, because the stroke below outlines the same circle.
        fillWith(cr, ring, true);
        cairo_set_line_width(cr, 2.5);
        setSource(cr, rgb(0x4a2206));
        cairo_stroke(cr);
        // A dark disc 2.5 wider than the glass is laid first, so a thin rim remains visible once
        // the glass covers its middle.
        circle(cr, c, c, ri + 2.5);
        setSource(cr, rgb(0x4a2206));
        cairo_fill(cr);
        circle(cr, c, c, ri);
        cairo_pattern_t* glass = radialGradient(c, c - ri * 0.3, ri * 0.1, c, c, ri);
        addStop(glass, 0, rgb(0x2a2070));
        addStop(glass, 1, rgb(0x0a0626));
        fillWith(cr, glass);
        // Studs around the ring.
        for (int i = 0; i < 8; ++i) {
            // Studs sit 45 degrees apart, starting at 22.5, on the middle line between glass and
            // ring edge: radius 54.6 at size 130.
            const double a = i * kPi / 4 + kPi / 8;
            circle(cr, c + (r + ri) / 2 * std::cos(a), c + (r + ri) / 2 * std::sin(a), size * 0.018);
            setSource(cr, kGoldLight);
            cairo_fill(cr);
        }
        ellipse(cr, c - ri * 0.25, c - ri * 0.58, ri * 0.5, ri * 0.22);
        setSource(cr, withAlpha(kWhite, 0.22));
        cairo_fill(cr);
    });
    Canvas out(size, size);
    compositeWithShadow(out, art, {{0, 0, 0.05, 0.55}, 5, 0, 3});
    return out;
}

Canvas paintEnergyFill(int size) {
    const double c = size / 2.0, ri = size * kInner;
    return paintCanvas(size, size, [&](cairo_t* cr) {
        // Half a pixel wider than the glass, so that no dark edge shows through the antialiasing,
        // yet still within the orb's dark rim.
        circle(cr, c, c, ri + 0.5);
        cairo_pattern_t* energy = verticalGradient(c - ri, c + ri);
        addStop(energy, 0, rgb(0xc8fbff));
        addStop(energy, 0.35, rgb(0x3ad2f2));
        addStop(energy, 0.75, rgb(0x5a5cf0));
        addStop(energy, 1, rgb(0x9a3ae0));
        fillWith(cr, energy);
        cairo_save(cr);
        circle(cr, c, c, ri);
        // The core's gradient is centred 0.2 ri below the middle and would spill past the bottom
        // of the glass without this clip.
        cairo_clip(cr);
        // Bubbles and a bright core make the fill read as liquid light.
        cairo_pattern_t* core = radialGradient(c, c + ri * 0.2, 0, ri);
        addStop(core, 0, withAlpha(kWhite, 0.45));
        addStop(core, 1, withAlpha(kWhite, 0));
        cairo_set_source(cr, core);
        cairo_paint(cr);
        // The core was set as the source directly instead of going through fillWith, so its
        // reference is released here.
        cairo_pattern_destroy(core);
        // Each row holds an x and y offset and a radius in fractions of ri. At size 130 the first
        // bubble lies 19.8 left of and 14.8 below the centre, with radius 0.09 * 49.4 * 1.6 = 7.1.
        const double bubbles[][3] = {
            {-0.4, 0.3, 0.09}, {0.3, 0.5, 0.07}, {0.1, -0.1, 0.05}, {-0.2, -0.45, 0.06}, {0.45, -0.15, 0.05}};
        for (const auto& b : bubbles) {
            circle(cr, c + b[0] * ri, c + b[1] * ri, b[2] * ri * 1.6);
            setSource(cr, withAlpha(kWhite, 0.35));
            cairo_fill(cr);
        }
        // The same ellipse as the orb's highlight, so the shine stays in place as the fill rises.
        ellipse(cr, c - ri * 0.25, c - ri * 0.58, ri * 0.5, ri * 0.22);
        setSource(cr, withAlpha(kWhite, 0.45));
        cairo_fill(cr);
        cairo_restore(cr);
    });
}

Canvas paintEnergyGlow(int size, int frame, int frameCount) {
    const double c = size / 2.0;
    // Three lobes: a third of a turn is one full cycle of the frames, so the loop is seamless.
    const double turn = 2 * kPi / 3 * frame / frameCount;
    Canvas glow = paintCanvas(size, size, [&](cairo_t* cr) {
        cairo_pattern_t* halo = radialGradient(c, c, size * 0.3, size * 0.5);
        addStop(halo, 0, withAlpha(rgb(0x8af0ff), 0.75));
        addStop(halo, 0.4, withAlpha(rgb(0x3ad2f2), 0.35));
        addStop(halo, 1, withAlpha(rgb(0x3ad2f2), 0));
        circle(cr, c, c, size * 0.5);
        fillWith(cr, halo);
        for (int i = 0; i < 3; ++i) {
            const double a = turn + i * 2 * kPi / 3;
            cairo_new_sub_path(cr);
            cairo_arc(cr, c, c, size * 0.43, a, a + 1.3);
            // Running back along the inner radius closes the arc into a ribbon 1.3 radians long,
            // which leaves a gap before the next lobe.
            cairo_arc_negative(cr, c, c, size * 0.36, a + 1.3, a);
            cairo_close_path(cr);
            // Opacity peaks near the middle of the ribbon's width and falls towards both edges.
            cairo_pattern_t* arc = radialGradient(c, c, size * 0.34, size * 0.45);
            addStop(arc, 0, withAlpha(kWhite, 0));
            addStop(arc, 0.5, withAlpha(kWhite, 0.95));
            addStop(arc, 1, withAlpha(kWhite, 0));
            fillWith(cr, arc);
            drawGlint(cr, c + size * 0.4 * std::cos(a + 1.3), c + size * 0.4 * std::sin(a + 1.3),
                      size * 0.09);
        }
    });
    blur(glow, 3);
    // The centre stays clear so that the ball itself shows through.
    cairo_t* cr = glow.cr();
    // The hole is cut after the blur, which would otherwise smear light back into it. DEST_OUT
    // erases by the source's alpha: fully up to 0.3 of the size, then less and less up to 0.36.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_pattern_t* hole = radialGradient(c, c, size * 0.3, size * 0.36);
    addStop(hole, 0, kBlack);
    addStop(hole, 1, withAlpha(kBlack, 0));
    circle(cr, c, c, size * 0.36);
    fillWith(cr, hole);
    // The normal operator is put back because the returned canvas may be drawn on again.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return glow;
}

Canvas paintCountBadge(int w, int h) {
    return paintCanvas(w, h, [&](cairo_t* cr) {
        // Three nested pills with fixed insets make the border, body and gloss, so w must exceed
        // 16 and h must exceed 8 for the gloss to have any area.
        pill(cr, 1, 1, w - 2, h - 2);
        setSource(cr, rgb(0x5a0818));
        cairo_fill(cr);
        pill(cr, 3, 3, w - 6, h - 6);
        cairo_pattern_t* body = verticalGradient(3, h - 3);
        addStop(body, 0, rgb(0xff8a9a));
        addStop(body, 0.5, rgb(0xf0385a));
        addStop(body, 1, rgb(0xb01838));
        fillWith(cr, body);
        pill(cr, 8, 4, w - 16, (h - 8) * 0.45);
        setSource(cr, withAlpha(kWhite, 0.35));
        cairo_fill(cr);
    });
}

} // namespace assetgen
