/*
 * Paints the form panels and the recessed inset panels as stacked rounded rectangles. An InsetLook
 * carries an inset's colours and measures, and paintInsetPanel turns it into a picture that
 * paintHalfPanel can cut in two. Layers are painted from the outside in, so each one leaves only a
 * border of the one below visible.
 */
#include "PanelPainter.h"

#include "Effects.h"
#include "GemPainter.h"
#include "Palette.h"
#include "Shapes.h"

namespace assetgen {
namespace {

// Shows 5 pixels of gold, then 3 of dark line, then the body. Each radius shrinks by its own
// inset, which keeps the corners concentric; r must therefore exceed 9.
void drawPanelBody(cairo_t* cr, double x, double y, double w, double h, double r) {
    roundedRect(cr, x, y, w, h, r);
    cairo_pattern_t* rim = verticalGradient(y, y + h);
    addStop(rim, 0, kGoldLight);
    addStop(rim, 0.5, kGold);
    addStop(rim, 1, kGoldDark);
    fillWith(cr, rim);

    const double b = 5;
    roundedRect(cr, x + b, y + b, w - 2 * b, h - 2 * b, r - b);
    setSource(cr, rgb(0x1c0f4a));
    cairo_fill(cr);
    const double c = 8;
    roundedRect(cr, x + c, y + c, w - 2 * c, h - 2 * c, r - c);
    cairo_pattern_t* body = verticalGradient(y + c, y + h - c);
    addStop(body, 0, rgb(0x4a2fa8));
    addStop(body, 0.35, rgb(0x3a2290));
    addStop(body, 1, rgb(0x23135e));
    fillWith(cr, body, true);

    // A soft light from the top and a faint lattice of diamonds give the plate some depth.
    cairo_save(cr);
    cairo_clip(cr);
    // The light is centred above the panel, 0.15 * h over its top, and fades out 0.6 * h below the
    // top.
    cairo_pattern_t* light = radialGradient(x + w / 2, y - h * 0.15, 0, x + w / 2, y - h * 0.15, h * 0.75);
    addStop(light, 0, withAlpha(rgb(0xb89cff), 0.45));
    addStop(light, 1, withAlpha(rgb(0xb89cff), 0));
    cairo_rectangle(cr, x, y, w, h);
    fillWith(cr, light);
    setSource(cr, withAlpha(kWhite, 0.035));
    const double step = 44;
    for (double gy = y + c; gy < y + h; gy += step)
        for (double gx = x + c + (static_cast<int>((gy - y) / step) % 2 ? step / 2 : 0); gx < x + w;
             gx += step)
            regularPolygon(cr, gx, gy, 9, 4);
    cairo_fill(cr);
    cairo_restore(cr);

    roundedRect(cr, x + c + 1, y + c + 1, w - 2 * c - 2, h - 2 * c - 2, r - c - 1);
    cairo_pattern_t* edge = verticalGradient(y, y + h);
    addStop(edge, 0, withAlpha(rgb(0xd8c8ff), 0.8));
    addStop(edge, 0.25, withAlpha(rgb(0xd8c8ff), 0.15));
    addStop(edge, 1, withAlpha(rgb(0x0a0420), 0.5));
    cairo_set_line_width(cr, 2);
    cairo_set_source(cr, edge);
    cairo_stroke(cr);
    cairo_pattern_destroy(edge);

    // Small gems set into the rim at the four corners.
    const double g = 15, o = r * 0.3;
    for (auto [gx, gy] :
         {std::pair{x + o, y + o}, {x + w - o, y + o}, {x + o, y + h - o}, {x + w - o, y + h - o}}) {
        cairo_save(cr);
        cairo_translate(cr, gx, gy);
        cairo_rotate(cr, 0.785398);
        drawGem(cr, -g / 2, -g / 2, g, gemColor(6));
        cairo_restore(cr);
    }
}

} // namespace

// The panel sits 2 pixels above centre, leaving 6 pixels above it and 10 below.
Canvas paintFormPanel(int w, int h) {
    const double m = 8;
    Canvas body =
        paintCanvas(w, h, [&](cairo_t* cr) { drawPanelBody(cr, m, m - 2, w - 2 * m, h - 2 * m, 44); });
    Canvas out(w, h);
    compositeWithShadow(out, body, {{0.0, 0.0, 0.05, 0.6}, 8, 0, 3});
    return out;
}

// Top and bottom are equal so that the centre can be stretched; the corners take 3 + 26 = 29
// pixels.
InsetLook darkInset() {
    return {withAlpha(rgb(0x0c0628), 0.62),
            withAlpha(rgb(0x0c0628), 0.62),
            withAlpha(rgb(0x9c86ff), 0.45),
            2,
            26,
            3};
}

InsetLook boardInset() {
    return {withAlpha(rgb(0x0e0832), 0.82),
            withAlpha(rgb(0x0e0832), 0.82),
            withAlpha(rgb(0xa08aff), 0.75),
            3,
            30,
            6};
}

Canvas paintInsetPanel(int w, int h, const InsetLook& look) {
    return paintCanvas(w, h, [&](cairo_t* cr) {
        const double m = look.margin, pw = w - 2 * m, ph = h - 2 * m;
        // Outer halo keeps the panel apart from a dark background.
        roundedRect(cr, m - 2, m - 2, pw + 4, ph + 4, look.radius + 2);
        setSource(cr, withAlpha(rgb(0x6a50e0), 0.18));
        cairo_fill(cr);
        roundedRect(cr, m, m, pw, ph, look.radius);
        cairo_pattern_t* fill = verticalGradient(m, m + ph);
        addStop(fill, 0, look.top);
        addStop(fill, 1, look.bottom);
        fillWith(cr, fill, true);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        // The clip hides the outer half of this stroke: a radius of 24 gives a 12 pixel line with
        // 6 showing. The shade fades within one radius of the top, clear of the stretched centre.
        cairo_set_line_width(cr, look.radius * 0.5);
        cairo_pattern_t* inner = verticalGradient(m, m + look.radius);
        addStop(inner, 0, withAlpha(kBlack, 0.35));
        addStop(inner, 1, withAlpha(kBlack, 0));
        cairo_set_source(cr, inner);
        cairo_stroke(cr);
        cairo_pattern_destroy(inner);
        cairo_restore(cr);
        // Insetting by half the rim width puts the line's outer edge on the panel's edge: margin 2
        // and rim 3 cover 2 to 5.
        roundedRect(cr, m + look.rimWidth / 2, m + look.rimWidth / 2, pw - look.rimWidth, ph - look.rimWidth,
                    look.radius - look.rimWidth / 2);
        setSource(cr, look.rim);
        cairo_set_line_width(cr, look.rimWidth);
        cairo_stroke(cr);
    });
}

Canvas paintHalfPanel(int w, int h, const InsetLook& look) {
    // Painted at double width, so the cut at w crosses the straight middle. This needs w to be at
    // least margin plus radius.
    Canvas whole = paintInsetPanel(w * 2, h, look);
    Canvas half(w, h);
    composite(half, whole, 0, 0);
    return half;
}

} // namespace assetgen
