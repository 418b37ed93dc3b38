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
        const GemColor& c = kGems[static_cast<std::size_t>(rnd.uniform() * 7)];
        softDisc(cr, x, y, r, withAlpha(c.light, rnd.range(0.25, 1.0) * maxAlpha));
    }
}

void vignette(cairo_t* cr, double w, double h) {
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
        cairo_rotate(cr, i * 2 * kPi / count + 0.12);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, h * 1.2, -h * 0.07);
        cairo_line_to(cr, h * 1.2, h * 0.07);
        cairo_close_path(cr);
        cairo_pattern_t* p = radialGradient(0, 0, 0, h * 0.9);
        addStop(p, 0, withAlpha(rgb(0xd8c8ff), alpha));
        addStop(p, 1, withAlpha(rgb(0xd8c8ff), 0));
        fillWith(cr, p);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    (void)w;
}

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

void tiltedGem(cairo_t* cr, double cx, double cy, double side, int type, double degrees = 45) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * kPi / 180);
    drawGem(cr, -side / 2, -side / 2, side, gemColor(type));
    cairo_restore(cr);
}

} // namespace

void drawStarField(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double sx = x + rnd.range(0, w), sy = y + rnd.range(0, h);
        const double r = rnd.range(0.6, 1.9), a = rnd.range(0.25, 0.85);
        circle(cr, sx, sy, r);
        setSource(cr, withAlpha(mix(kWhite, kGoldLight, rnd.uniform()), a));
        cairo_fill(cr);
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
    Canvas soft = paintCanvas(w, h, [&](cairo_t* cr) { bokeh(cr, w, h, 34, 7, 0.16); });
    blur(soft, 6);
    composite(canvas, soft, 0, 0);
    cairo_t* cr = canvas.cr();
    drawStarField(cr, 0, 0, w, h, 150, 11);
    vignette(cr, w, h);
    return canvas;
}

Canvas paintMenuBackgroundHalf(int w, int h) {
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
            const double x = rnd.range(20, w * 0.7), y = rnd.range(h * 0.4, h * 0.95);
            const double s = rnd.range(50, 110);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rnd.range(-0.6, 0.6));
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
    auto bandPath = [w, h](cairo_t* cr, double inset) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w, h * 0.62 - inset);
        cairo_curve_to(cr, w * 0.78, h * 0.62 - inset, w * 0.7, h * 0.93 - inset, w * 0.5, h * 0.93 - inset);
        cairo_curve_to(cr, w * 0.3, h * 0.93 - inset, w * 0.22, h * 0.62 - inset, 0, h * 0.62 - inset);
        cairo_close_path(cr);
    };
    Canvas band = paintCanvas(w, h, [&](cairo_t* cr) {
        bandPath(cr, 0);
        cairo_pattern_t* fill = verticalGradient(0, h);
        addStop(fill, 0, withAlpha(rgb(0x07041c), 0.92));
        addStop(fill, 1, withAlpha(rgb(0x2c1a72), 0.88));
        fillWith(cr, fill);
        cairo_save(cr);
        bandPath(cr, 0);
        cairo_clip(cr);
        drawStarField(cr, 0, 0, w, h, 40, 3);
        cairo_restore(cr);
        // Gold trim along the lower edge, with gems set into it.
        cairo_move_to(cr, 0, h * 0.62 - 3);
        cairo_curve_to(cr, w * 0.22, h * 0.62 - 3, w * 0.3, h * 0.93 - 3, w * 0.5, h * 0.93 - 3);
        cairo_curve_to(cr, w * 0.7, h * 0.93 - 3, w * 0.78, h * 0.62 - 3, w, h * 0.62 - 3);
        goldStroke(cr, 4);
        tiltedGem(cr, w * 0.5, h * 0.93 - 3, 20, 1);
        for (double side : {-1.0, 1.0}) {
            tiltedGem(cr, w * 0.5 + side * 150, h * 0.83, 14, 6);
            tiltedGem(cr, w * 0.5 + side * 285, h * 0.64, 12, 5);
        }
    });
    Canvas out(w, h);
    compositeWithShadow(out, band, {{0, 0, 0.05, 0.6}, 6, 0, 4});
    return out;
}

Canvas paintTopCorner(int w, int h) {
    Canvas art = paintCanvas(w, h, [&](cairo_t* cr) {
        // Filigree curls from the corner.
        cairo_move_to(cr, w, h * 0.9);
        cairo_curve_to(cr, w * 0.55, h * 0.85, w * 0.3, h * 0.55, w * 0.35, h * 0.28);
        cairo_curve_to(cr, w * 0.38, h * 0.12, w * 0.58, h * 0.1, w * 0.6, h * 0.25);
        goldStroke(cr, 3);
        cairo_move_to(cr, w * 0.05, 0);
        cairo_curve_to(cr, w * 0.15, h * 0.22, w * 0.45, h * 0.36, w * 0.72, h * 0.38);
        goldStroke(cr, 2.5);
        circle(cr, w * 0.6, h * 0.25, 4);
        setSource(cr, kGoldLight);
        cairo_fill(cr);
        tiltedGem(cr, w * 0.78, h * 0.22, 42, 7);
        tiltedGem(cr, w * 0.9, h * 0.52, 28, 5);
        tiltedGem(cr, w * 0.55, h * 0.08, 22, 3);
        drawGlint(cr, w * 0.7, h * 0.12, 14);
    });
    Canvas out(w, h);
    compositeWithShadow(out, art, {{0, 0, 0.05, 0.55}, 4, 0, 3});
    return out;
}

Canvas paintBottomCorner(int size, bool mirrored) {
    const double s = size;
    Canvas art = paintCanvas(size, size, [&](cairo_t* cr) {
        if (mirrored) {
            cairo_translate(cr, s, 0);
            cairo_scale(cr, -1, 1);
        }
        softDisc(cr, 0, s, s * 0.8, withAlpha(rgb(0x8a5cff), 0.22));
        for (double r : {s * 0.62, s * 0.8}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, s, r, -kPi / 2, 0);
            goldStroke(cr, r > s * 0.7 ? 2 : 3);
        }
        for (int i = 0; i < 3; ++i) {
            const double a = -kPi / 2 + (i + 1) * kPi / 8;
            const double r = s * 0.71;
            tiltedGem(cr, r * std::cos(a), s + r * std::sin(a), 14, 6 - i * 2);
        }
        tiltedGem(cr, s * 0.2, s * 0.8, 46, 1, 20);
        tiltedGem(cr, s * 0.44, s * 0.88, 30, 4, 60);
        tiltedGem(cr, s * 0.14, s * 0.56, 24, 2, 35);
        drawGlint(cr, s * 0.36, s * 0.7, 14);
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
        tiltedGem(cr, c, c, s * 0.2, 3, 45);
        drawGlint(cr, c - s * 0.16, c - s * 0.2, s * 0.1);
    });
    Canvas out(size, size);
    compositeWithShadow(out, art, {{0, 0, 0.05, 0.5}, 3, 0, 2});
    return out;
}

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
        const double px = x + w * t, py = t == 0.5 ? y : y + h * 0.3;
        circle(cr, px, py, w * 0.07);
        setSource(cr, kGoldLight);
        cairo_fill(cr);
    }
    tiltedGem(cr, cx, y + h * 0.72, w * 0.2, 1);
}

} // namespace assetgen
