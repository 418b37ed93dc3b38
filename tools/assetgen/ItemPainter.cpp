/*
 * Paints the star, bomb, marker, bubble and frame pictures with cairo. Each function draws its
 * shapes back to front through paintCanvas, and several then composite that picture into a second
 * canvas of the same size with a shadow or a glow. Most measures are fractions of the picture
 * size, but some line widths and the video bubble's camera are fixed pixels, so a picture painted
 * at another size is not an exact scaled copy. Where a path is stroked before it is filled, the
 * fill hides the inner half of the outline.
 */
#include "ItemPainter.h"

#include "Effects.h"
#include "GemPainter.h"
#include "IconPainter.h"
#include "Palette.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace assetgen {
namespace {
constexpr double kPi = std::numbers::pi;
}

void drawGoldStar(cairo_t* cr, double cx, double cy, double outer) {
    const double inner = outer * 0.48;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    softStar(cr, cx, cy + outer * 0.06, outer, inner, 5, 0.22);
    // The floor of 2 keeps small stars outlined: with outer = 10 the factor alone would give 1.2.
    cairo_set_line_width(cr, std::max(2.0, outer * 0.12));
    setSource(cr, rgb(0x6a3200));
    cairo_stroke_preserve(cr);
    cairo_pattern_t* body = verticalGradient(cy - outer, cy + outer);
    addStop(body, 0, rgb(0xfff8c0));
    addStop(body, 0.45, rgb(0xffcc30));
    addStop(body, 1, rgb(0xe07a08));
    fillWith(cr, body);
    // Bevel: each arm's lit half is lighter, the other half darker.
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        const double tipx = cx + outer * 0.9 * std::cos(a),
                     tipy = cy + outer * 0.06 + outer * 0.9 * std::sin(a);
        // The valley lies 36 degrees clockwise of the tip: for i = 0 the tip is at -90 and the
        // valley at -54. Only this dark half is painted; the lit half is the bare gradient. The
        // factors 0.9 and 0.95 keep the triangle off the outline.
        const double va = a + kPi / 5;
        const double vx = cx + inner * 0.95 * std::cos(va),
                     vy = cy + outer * 0.06 + inner * 0.95 * std::sin(va);
        cairo_move_to(cr, cx, cy + outer * 0.06);
        cairo_line_to(cr, tipx, tipy);
        cairo_line_to(cr, vx, vy);
        cairo_close_path(cr);
        setSource(cr, withAlpha(rgb(0xa04a00), 0.28));
        cairo_fill(cr);
    }
    softStar(cr, cx, cy + outer * 0.06, outer * 0.42, inner * 0.42, 5, 0.3);
    setSource(cr, withAlpha(rgb(0xfffbe0), 0.55));
    cairo_fill(cr);
    drawGlint(cr, cx - outer * 0.28, cy - outer * 0.32, outer * 0.34);
}

// fill is the share of the picture that the star's diameter takes: size 100 with 0.92 gives outer
// = 46.
Canvas paintGoldStar(int size, double fill) {
    Canvas art = paintCanvas(size, size,
                             [&](cairo_t* cr) { drawGoldStar(cr, size / 2.0, size / 2.0, size * fill / 2); });
    Canvas out(size, size);
    compositeWithShadow(out, art, {{0.05, 0, 0.1, 0.45}, 3, 0, 2});
    return out;
}

// Uses the same star geometry as drawGoldStar, and 0.46 is half of paintGoldStar's default fill of
// 0.92, so a gold star of equal size covers the slot. Change the two together.
Canvas paintStarSlot(int size) {
    return paintCanvas(size, size, [&](cairo_t* cr) {
        const double c = size / 2.0, outer = size * 0.46;
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        softStar(cr, c, c + outer * 0.06, outer, outer * 0.48, 5, 0.22);
        cairo_pattern_t* body = verticalGradient(c - outer, c + outer);
        addStop(body, 0, rgb(0x140a3a));
        addStop(body, 1, rgb(0x2c1c6a));
        fillWith(cr, body, true);
        cairo_set_line_width(cr, size * 0.05);
        setSource(cr, withAlpha(rgb(0x9c86ff), 0.8));
        cairo_stroke(cr);
    });
}

Canvas paintBomb(int size, double fuseX, double fuseY) {
    const double s = size;
    // The ball sits low and to the left, spanning 0.08 to 0.80 of the width, which frees the upper
    // right for the fuse.
    const double cx = s * 0.44, cy = s * 0.56, r = s * 0.36;
    Canvas art = paintCanvas(size, size, [&](cairo_t* cr) {
        // Fuse: a curved cord from the cap to the spark point.
        const double capx = cx + r * 0.62, capy = cy - r * 0.62;
        // The cord comes first so that the ball and the cap cover its lower end.
        cairo_move_to(cr, capx, capy);
        cairo_curve_to(cr, capx + s * 0.06, capy - s * 0.16, fuseX - s * 0.14, fuseY + s * 0.02, fuseX,
                       fuseY);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Two strokes of one path make an edged cord: at size 100, 9 pixels dark under 5 light
        // leave 2 pixels of edge on each side.
        cairo_set_line_width(cr, s * 0.09);
        setSource(cr, rgb(0x3a2208));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, s * 0.05);
        setSource(cr, rgb(0xd9a05a));
        cairo_stroke(cr);

        circle(cr, cx, cy, r);
        cairo_set_line_width(cr, 2.5);
        setSource(cr, rgb(0x05030e));
        cairo_stroke_preserve(cr);
        cairo_pattern_t* body = radialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r);
        addStop(body, 0, rgb(0x6a6a9a));
        addStop(body, 0.45, rgb(0x262444));
        addStop(body, 1, rgb(0x0a0818));
        fillWith(cr, body);

        // Cap.
        cairo_save(cr);
        // The turn lays the cap's long side across the line from the ball's centre. The path keeps
        // the turn after the restore, while the gradient set later still runs straight down the
        // picture.
        cairo_translate(cr, capx, capy);
        cairo_rotate(cr, kPi / 4);
        roundedRect(cr, -s * 0.1, -s * 0.06, s * 0.2, s * 0.12, 2);
        cairo_restore(cr);
        cairo_set_line_width(cr, 2);
        setSource(cr, rgb(0x05030e));
        cairo_stroke_preserve(cr);
        cairo_pattern_t* cap = verticalGradient(capy - s * 0.08, capy + s * 0.08);
        addStop(cap, 0, rgb(0xc8c8e0));
        addStop(cap, 1, rgb(0x5a5a78));
        fillWith(cr, cap);

        ellipse(cr, cx - r * 0.38, cy - r * 0.42, r * 0.3, r * 0.18);
        setSource(cr, withAlpha(kWhite, 0.55));
        cairo_fill(cr);
        drawGlint(cr, fuseX, fuseY, s * 0.12, rgb(0xffe080));
    });
    Canvas out(size, size);
    compositeWithShadow(out, art, {{0, 0, 0.05, 0.5}, 3, 0, 2});
    return out;
}

Canvas paintPowerMarker(int size) {
    const double s = size, m = s * 0.025;
    return paintCanvas(size, size, [&](cairo_t* cr) {
        // No motif, because the play disc takes the middle of the gem.
        const GemColor charcoal{rgb(0x4a2a6a), rgb(0xa88ad0), rgb(0x1a0a2e), GemMotif::None};
        drawGem(cr, m, m, s - 2 * m, charcoal);
        // The inset of 1.5 is half the line width, so the ring's outer edge meets the gem's box:
        // at size 80 both start at 2.
        roundedRect(cr, m + 1.5, m + 1.5, s - 2 * m - 3, s - 2 * m - 3, s * 0.19);
        cairo_set_line_width(cr, 3);
        setSource(cr, rgb(0xffa12e));
        cairo_stroke(cr);
        // A play sign in a bright disc: the marker is earned by watching a video.
        const double c = s / 2;
        circle(cr, c, c, s * 0.24);
        cairo_pattern_t* disc = verticalGradient(c - s * 0.24, c + s * 0.24);
        addStop(disc, 0, rgb(0xffd36a));
        addStop(disc, 1, rgb(0xff6a1a));
        fillWith(cr, disc, true);
        cairo_set_line_width(cr, 2.5);
        setSource(cr, rgb(0x5a1a00));
        cairo_stroke(cr);
        cairo_save(cr);
        // Maps the icon's unit box to 0.26 * s. It is centred vertically but lies 0.02 * s right
        // of centre, from -0.11 to +0.15. Only the path is taken from the icon, not its colours,
        // and it outlives the restore, so the fill below still sees it.
        cairo_translate(cr, c - s * 0.11, c - s * 0.13);
        cairo_scale(cr, s * 0.26, s * 0.26);
        playIcon().front().path(cr);
        cairo_restore(cr);
        setSource(cr, kWhite);
        cairo_fill(cr);
    });
}

Canvas paintPowerHighlight(int size) {
    Canvas frame = paintCanvas(size, size, [&](cairo_t* cr) {
        // The margin equals the glow size passed to compositeWithGlow below; change both together.
        // Here s is the frame's side, not the picture's.
        const double m = size * 0.08, s = size - 2 * m;
        roundedRect(cr, m, m, s, s, s * 0.2);
        cairo_pattern_t* fill = radialGradient(size / 2.0, size / 2.0, 0, size * 0.6);
        addStop(fill, 0, withAlpha(kWhite, 0.1));
        addStop(fill, 1, withAlpha(kWhite, 0.55));
        fillWith(cr, fill, true);
        cairo_set_line_width(cr, 3);
        setSource(cr, withAlpha(kWhite, 0.95));
        cairo_stroke(cr);
    });
    Canvas out(size, size);
    compositeWithGlow(out, frame, withAlpha(rgb(0xffe6a0), 0.9), size * 0.08);
    return out;
}

Canvas paintVideoBubble(int w, int h) {
    Canvas art = paintCanvas(w, h, [&](cairo_t* cr) {
        // y = 3 is half the 6 pixel outline, so the line just fits at the top edge.
        const double bw = w * 0.86, bh = h * 0.72, x = (w - bw) / 2, y = 3;
        // Bubble with a pointer towards the piece below.
        roundedRect(cr, x, y, bw, bh, bh * 0.38);
        // The pointer starts 2 pixels inside the bubble so that the shapes overlap, and both share
        // one path for a common outline and gradient.
        cairo_move_to(cr, w / 2.0 - 9, y + bh - 2);
        cairo_line_to(cr, w / 2.0, y + bh + h * 0.17);
        cairo_line_to(cr, w / 2.0 + 9, y + bh - 2);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 6);
        setSource(cr, rgb(0x6e3606));
        cairo_stroke_preserve(cr);
        cairo_pattern_t* body = verticalGradient(y, y + bh);
        addStop(body, 0, rgb(0xfff0a0));
        addStop(body, 0.5, rgb(0xffc23a));
        addStop(body, 1, rgb(0xe8860e));
        fillWith(cr, body);
        roundedRect(cr, x + 6, y + 4, bw - 12, bh * 0.42, bh * 0.2);
        setSource(cr, withAlpha(kWhite, 0.35));
        cairo_fill(cr);
        // Video camera: body and lens cone.
        const double cx = w / 2.0, cy = y + bh / 2;
        // The camera does not scale: it spans cx - 24 to cx + 25, so the bubble needs room for 49
        // pixels plus the outline. The 2 pixel gap between body and cone is closed by the 4 pixel
        // stroke.
        roundedRect(cr, cx - 24, cy - 13, 32, 26, 6);
        cairo_move_to(cr, cx + 10, cy - 4);
        cairo_line_to(cr, cx + 25, cy - 12);
        cairo_line_to(cr, cx + 25, cy + 12);
        cairo_line_to(cr, cx + 10, cy + 4);
        cairo_close_path(cr);
        cairo_set_line_width(cr, 4);
        setSource(cr, rgb(0x6e3606));
        cairo_stroke_preserve(cr);
        setSource(cr, kWhite);
        cairo_fill(cr);
        cairo_move_to(cr, cx - 14, cy - 6);
        cairo_line_to(cr, cx - 1, cy);
        cairo_line_to(cr, cx - 14, cy + 6);
        cairo_close_path(cr);
        setSource(cr, rgb(0xff6a1a));
        cairo_fill(cr);
    });
    Canvas out(w, h);
    compositeWithShadow(out, art, {{0, 0, 0.05, 0.5}, 3, 0, 2});
    return out;
}

Canvas paintRotateRing(int size) {
    const double c = size / 2.0, r = size * 0.42;
    Canvas ring = paintCanvas(size, size, [&](cairo_t* cr) {
        for (int i = 0; i < 3; ++i) {
            // Degrees: the arcs run 8 to 100, 128 to 220 and 248 to 340, leaving 28 degrees
            // between them for the arrowheads.
            const double a0 = i * 120 + 8, a1 = a0 + 92;
            arrowArc(cr, c, c, r, size * 0.045, a0, a1, size * 0.06);
            setSource(cr, rgb(0xb8f4ff));
            cairo_fill(cr);
        }
    });
    Canvas out(size, size);
    compositeWithGlow(out, ring, withAlpha(rgb(0x3ad2f2), 0.95), size * 0.06, 2);
    return out;
}

Canvas paintGuideArea(int size) {
    Canvas frame = paintCanvas(size, size, [&](cairo_t* cr) {
        // Margin plus corner radius is 0.34 of the size, so the middle 0.32 of each side is
        // straight and can be stretched.
        const double m = size * 0.14, s = size - 2 * m;
        roundedRect(cr, m, m, s, s, size * 0.2);
        cairo_set_line_width(cr, 3.5);
        setSource(cr, rgb(0xfff4c4));
        cairo_stroke(cr);
    });
    Canvas out(size, size);
    compositeWithGlow(out, frame, withAlpha(kGold, 0.95), size * 0.12, 2);
    return out;
}

} // namespace assetgen
