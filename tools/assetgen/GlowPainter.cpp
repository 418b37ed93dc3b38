/*
 * Paints soft light and smoke sprites, each function returning a fresh canvas and sharing no state
 * with the others. The usual recipe is a radial gradient that falls to zero alpha at the rim of
 * the circle it fills, which hides that rim, and several sprites are blurred as a whole
 * afterwards. Sizes are mostly fractions of the canvas, chosen so that shapes end before its
 * border. Patterns go to fillWith without being destroyed here; paintSoftStreak, which masks
 * instead of filling, destroys its own.
 */
#include "GlowPainter.h"

#include "Effects.h"
#include "GemPainter.h"
#include "Palette.h"
#include "Random.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {
constexpr double kPi = std::numbers::pi;
}

Canvas paintSoftDot(int size, Rgba inner, Rgba outer, double hardness) {
    return paintCanvas(size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        cairo_pattern_t* p = radialGradient(c, c, 0, c);
        addStop(p, 0, inner);
        // The clamps keep the stops in rising order for any hardness: 0.5 puts them at 0.5 and
        // 0.85, while 1.0 is held to 0.9 and 0.95, still short of the final transparent stop.
        addStop(p, std::clamp(hardness, 0.0, 0.9), mix(inner, outer, 0.3));
        addStop(p, std::clamp(hardness + 0.35, 0.36, 0.95), withAlpha(outer, outer.a * 0.35));
        addStop(p, 1, withAlpha(outer, 0));
        circle(cr, c, c, c);
        fillWith(cr, p);
    });
}

Canvas paintFogPuff(int size) {
    Canvas puff = paintCanvas(size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        // The seed is constant, so callers can change the scale of the puff but not its
        // arrangement.
        Random rnd(31);
        for (int i = 0; i < 7; ++i) {
            // Angle, distance and radius are drawn in this order for each blob; reordering them
            // would rearrange the picture. A blob reaches at most 0.16 + 0.3 = 0.46 of the size
            // from the centre, inside the half that is available.
            const double a = rnd.range(0, 2 * kPi), d = rnd.range(0, size * 0.16),
                         r = rnd.range(size * 0.18, size * 0.3);
            const double x = c + d * std::cos(a), y = c + d * std::sin(a);
            cairo_pattern_t* p = radialGradient(x, y, 0, r);
            addStop(p, 0, withAlpha(kWhite, 0.55));
            addStop(p, 1, withAlpha(kWhite, 0));
            circle(cr, x, y, r);
            fillWith(cr, p);
        }
    });
    blur(puff, size * 0.06);
    return puff;
}

Canvas paintStarSparkle(int size, Rgba color) {
    return paintCanvas(size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        cairo_pattern_t* halo = radialGradient(c, c, 0, c);
        addStop(halo, 0, withAlpha(color, 0.7));
        addStop(halo, 1, withAlpha(color, 0));
        circle(cr, c, c, c);
        fillWith(cr, halo);
        // The star sits 3 % of the size below the centre, while halo and body gradient stay
        // centred on the canvas.
        softStar(cr, c, c + size * 0.03, c * 0.92, c * 0.42, 5, 0.3);
        // Centred on the canvas and reaching its border, so the star's points end near the pure
        // colour and its middle is white.
        cairo_pattern_t* body = radialGradient(c, c, 0, c);
        addStop(body, 0, kWhite);
        addStop(body, 0.5, lighter(color, 0.5));
        addStop(body, 1, color);
        fillWith(cr, body);
    });
}

Canvas paintFlare(int size, Rgba color) {
    return paintCanvas(size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        cairo_pattern_t* halo = radialGradient(c, c, 0, c * 0.55);
        addStop(halo, 0, withAlpha(kWhite, 0.95));
        addStop(halo, 0.3, withAlpha(color, 0.5));
        addStop(halo, 1, withAlpha(color, 0));
        circle(cr, c, c, c * 0.55);
        fillWith(cr, halo);
        for (int i = 0; i < 4; ++i) {
            // Odd rays are the long ones. Ray 0 points up and each step turns 90 degrees
            // clockwise, so the horizontal pair reaches 0.98 c and the vertical pair 0.7 c.
            const double len = i % 2 ? c * 0.98 : c * 0.7;
            cairo_save(cr);
            cairo_translate(cr, c, c);
            cairo_rotate(cr, i * kPi / 2 + (i >= 2 ? 0 : 0));
            cairo_move_to(cr, 0, -len);
            cairo_curve_to(cr, c * 0.05, -c * 0.1, c * 0.05, -c * 0.05, 0, 0);
            cairo_curve_to(cr, -c * 0.05, -c * 0.05, -c * 0.05, -c * 0.1, 0, -len);
            // Cairo keeps the path across a restore, so the rotated ray stays in place while its
            // gradient below is set in plain canvas coordinates around the centre.
            cairo_restore(cr);
            cairo_pattern_t* ray = radialGradient(c, c, 0, len);
            addStop(ray, 0, kWhite);
            addStop(ray, 0.6, withAlpha(lighter(color, 0.6), 0.8));
            addStop(ray, 1, withAlpha(color, 0));
            fillWith(cr, ray);
        }
    });
}

Canvas paintLineFlash(int size) {
    Canvas flash = paintCanvas(size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        cairo_pattern_t* core = radialGradient(c, c, 0, c * 0.42);
        addStop(core, 0, withAlpha(kWhite, 1));
        addStop(core, 0.35, withAlpha(kWhite, 0.7));
        addStop(core, 1, withAlpha(kWhite, 0));
        circle(cr, c, c, c * 0.42);
        fillWith(cr, core);
        // Streaks along the row and the column: flashes of neighbouring cells join into a band.
        for (const bool across : {true, false}) {
            cairo_save(cr);
            cairo_translate(cr, c, c);
            if (!across)
                cairo_rotate(cr, kPi / 2);
            // Squashes a circle into a thin streak: at size 100 it is 100 long and 9 thick. The
            // scale comes after the rotation so that the thin direction turns with the streak.
            cairo_scale(cr, 1, 0.09);
            cairo_pattern_t* streak = radialGradient(0, 0, 0, c);
            addStop(streak, 0, withAlpha(kWhite, 0.95));
            addStop(streak, 0.55, withAlpha(kWhite, 0.45));
            addStop(streak, 1, withAlpha(kWhite, 0));
            circle(cr, 0, 0, c);
            // Filled before the restore, because the gradient has to be squashed by the same scale
            // as the circle.
            fillWith(cr, streak);
            cairo_restore(cr);
        }
    });
    blur(flash, size * 0.01);
    return flash;
}

Canvas paintShockRing(int size, Rgba color) {
    Canvas ring = paintCanvas(size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        // The stops run across the band from 0.55 c to 0.92 c, not from the centre. The white peak
        // at 0.8 therefore lies at 0.55 + 0.8 * 0.37 = 0.846 c, and the middle stays clear.
        cairo_pattern_t* p = radialGradient(c, c, c * 0.55, c * 0.92);
        addStop(p, 0, withAlpha(color, 0));
        addStop(p, 0.65, withAlpha(lighter(color, 0.6), 0.9));
        addStop(p, 0.8, withAlpha(kWhite, 0.95));
        addStop(p, 1, withAlpha(color, 0));
        circle(cr, c, c, c * 0.92);
        fillWith(cr, p);
    });
    // A fixed blur in pixels, so it softens a small ring relatively more than a large one.
    blur(ring, 2);
    return ring;
}

Canvas paintSmokePuff(int size) {
    Canvas puff = paintCanvas(size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        Random rnd(47);
        for (int i = 0; i < 9; ++i) {
            const double a = rnd.range(0, 2 * kPi), d = rnd.range(0, size * 0.15),
                         r = rnd.range(size * 0.16, size * 0.27);
            const double x = c + d * std::cos(a), y = c + d * std::sin(a);
            // The bright start is shifted up and left by 0.3 r on each axis, about 0.42 r in all
            // and still inside the circle, which makes each blob look lit from that side.
            cairo_pattern_t* p = radialGradient(x - r * 0.3, y - r * 0.3, 0, x, y, r);
            addStop(p, 0, withAlpha(rgb(0xd8c8f0), 0.8));
            addStop(p, 0.6, withAlpha(rgb(0x6a5a8a), 0.6));
            addStop(p, 1, withAlpha(rgb(0x3a2a5a), 0));
            circle(cr, x, y, r);
            fillWith(cr, p);
        }
    });
    // Blobs end at most 0.42 of the size from the centre, which leaves 0.08 on each side for this
    // blur to spread into.
    blur(puff, size * 0.04);
    return puff;
}

Canvas paintFireball(int size) {
    Canvas fire = paintCanvas(size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        // Lumpy flames: a few offset blobs under a round core.
        Random rnd(53);
        for (int i = 0; i < 8; ++i) {
            // The blobs are spaced 45 degrees apart with a jitter of about 17 degrees either way,
            // so they never swap places and the flames go all the way round.
            const double a = i * kPi / 4 + rnd.range(-0.3, 0.3), d = size * rnd.range(0.12, 0.2);
            const double x = c + d * std::cos(a), y = c + d * std::sin(a), r = size * rnd.range(0.18, 0.26);
            cairo_pattern_t* p = radialGradient(x, y, 0, r);
            addStop(p, 0, withAlpha(rgb(0xffb030), 0.9));
            addStop(p, 0.6, withAlpha(rgb(0xf04a1a), 0.6));
            addStop(p, 1, withAlpha(rgb(0xa01010), 0));
            circle(cr, x, y, r);
            fillWith(cr, p);
        }
        // Painted last so that the hot centre covers the overlapping inner parts of the blobs.
        cairo_pattern_t* core = radialGradient(c, c, 0, size * 0.34);
        addStop(core, 0, kWhite);
        addStop(core, 0.3, rgb(0xfff2a0));
        addStop(core, 0.65, withAlpha(rgb(0xffa020), 0.85));
        addStop(core, 1, withAlpha(rgb(0xff5010), 0));
        circle(cr, c, c, size * 0.34);
        fillWith(cr, core);
    });
    blur(fire, size * 0.02);
    return fire;
}

Canvas paintSoftStreak(int w, int h) {
    return paintCanvas(w, h, [&](cairo_t* cr) {
        // Horizontal falloff lives in the outer 40 % on each side, vertical in the outer 40 %; the
        // middle stays flat so the streak stretches cleanly.
        cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, w, 0);
        addStop(across, 0, withAlpha(kWhite, 0));
        addStop(across, 0.4, withAlpha(kWhite, 0.75));
        addStop(across, 0.5, withAlpha(kWhite, 0.75));
        addStop(across, 1, withAlpha(kWhite, 0));
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, across);
        cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 0, h);
        addStop(along, 0, withAlpha(kWhite, 0));
        addStop(along, 0.4, kWhite);
        addStop(along, 0.5, kWhite);
        addStop(along, 1, withAlpha(kWhite, 0));
        // The mask multiplies the vertical fade into the horizontal one, which a single linear
        // gradient cannot do: a pixel halfway up the horizontal ramp has alpha 0.375 before the
        // mask lowers it further.
        cairo_mask(cr, along);
        cairo_pattern_destroy(across);
        cairo_pattern_destroy(along);
    });
}

Canvas paintGlowBar(int w, int h, Rgba color) {
    Canvas bar = paintCanvas(w, h, [&](cairo_t* cr) {
        ellipse(cr, w / 2.0, h / 2.0, w * 0.46, h * 0.32);
        setSource(cr, withAlpha(color, 0.75));
        cairo_fill(cr);
        ellipse(cr, w / 2.0, h / 2.0, w * 0.36, h * 0.14);
        setSource(cr, withAlpha(lighter(color, 0.7), 0.9));
        cairo_fill(cr);
    });
    // The blur depends on the height alone, so a longer bar does not get softer ends. It also
    // melts the bright inner ellipse into the outer one.
    blur(bar, h * 0.22);
    return bar;
}

Canvas paintSpinner(int size) {
    Canvas ring = paintCanvas(size, size, [&](cairo_t* cr) {
        const double c = size / 2.0, r = size * 0.36;
        const int dots = 12;
        for (int i = 0; i < dots; ++i) {
            // Dot 0 is at the top and the rest follow clockwise.
            const double a = -kPi / 2 + i * 2 * kPi / dots;
            // Falls from 1 at the first dot to 1/12 at the last, driving size, colour and alpha
            // together: alpha goes from 1 to about 0.31 and radius from 0.08 to about 0.039 of the
            // size. The cast avoids integer division, which would give 1 for every dot.
            const double t = 1.0 - static_cast<double>(i) / dots;
            circle(cr, c + r * std::cos(a), c + r * std::sin(a), size * (0.035 + 0.045 * t));
            setSource(cr, withAlpha(mix(kVioletLight, kGoldLight, t), 0.25 + 0.75 * t));
            cairo_fill(cr);
        }
    });
    Canvas out(size, size);
    // The largest dot reaches 0.36 + 0.08 = 0.44 of the size from the centre, leaving 0.06 for the
    // glow.
    compositeWithGlow(out, ring, withAlpha(kGold, 0.6), size * 0.06);
    return out;
}

} // namespace assetgen
