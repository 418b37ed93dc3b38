/*
 * Draws a bevelled gem and the pictures that go with it: an empty cell, a lift shadow, a hint
 * outline and a spark. drawGem does the layering, back to front: body, bevel facets, table, motif,
 * sheen, glint and outline; paintGem only gives it a new canvas and a margin. The path helpers
 * leave a path on the context for the caller to fill or stroke, so a path left over would leak
 * into the next shape. Patterns passed to fillWith are not destroyed here, while those given to
 * cairo_set_source are destroyed after the stroke.
 */
#include "GemPainter.h"

#include "Effects.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// The four corners must be given in order round the quad; swapping two neighbours would make the
// outline cross itself and fill a bow tie.
void facet(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
           double y3, Rgba color) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x3, y3);
    cairo_close_path(cr);
    setSource(cr, color);
    cairo_fill(cr);
}

// Only builds the path and paints nothing, so drawMotif can fill and stroke the same outline. None
// adds no path at all.
void motifPath(cairo_t* cr, GemMotif motif, double cx, double cy, double r) {
    switch (motif) {
    case GemMotif::None:
        break;
    case GemMotif::Diamond:
        regularPolygon(cr, cx, cy, r * 1.05, 4);
        break;
    case GemMotif::Circle:
        circle(cr, cx, cy, r * 0.85);
        break;
    case GemMotif::Triangle:
        regularPolygon(cr, cx, cy + r * 0.18, r * 1.05, 3);
        break;
    case GemMotif::Octagon:
        // 22.5 is half the 45 degree step between the corners of an octagon.
        regularPolygon(cr, cx, cy, r * 0.92, 8, 22.5);
        break;
    case GemMotif::Cross: {
        // Half the length and half the thickness of the arms: with r = 10 each arm reaches 9 from
        // the centre and is 6.8 thick. The twelve points below walk once round the outline.
        const double a = r * 0.9, b = r * 0.34;
        cairo_move_to(cr, cx - b, cy - a);
        cairo_line_to(cr, cx + b, cy - a);
        cairo_line_to(cr, cx + b, cy - b);
        cairo_line_to(cr, cx + a, cy - b);
        cairo_line_to(cr, cx + a, cy + b);
        cairo_line_to(cr, cx + b, cy + b);
        cairo_line_to(cr, cx + b, cy + a);
        cairo_line_to(cr, cx - b, cy + a);
        cairo_line_to(cr, cx - b, cy + b);
        cairo_line_to(cr, cx - a, cy + b);
        cairo_line_to(cr, cx - a, cy - b);
        cairo_line_to(cr, cx - b, cy - b);
        cairo_close_path(cr);
        break;
    }
    case GemMotif::Star:
        star(cr, cx, cy + r * 0.08, r * 1.08, r * 0.48, 5);
        break;
    case GemMotif::Heart:
        // Starts at the bottom tip, runs up the left lobe to the notch at 0.45 r above the centre,
        // then mirrors that curve back down to the tip.
        cairo_move_to(cr, cx, cy + r * 0.9);
        cairo_curve_to(cr, cx - r * 1.3, cy, cx - r * 0.9, cy - r * 1.05, cx, cy - r * 0.45);
        cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.05, cx + r * 1.3, cy, cx, cy + r * 0.9);
        cairo_close_path(cr);
        break;
    }
}

// The motif, cut into the table: lit on its lower-right inner edge, shaded on the upper-left.
void drawMotif(cairo_t* cr, const GemColor& c, double cx, double cy, double r) {
    if (c.motif == GemMotif::None)
        return;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    motifPath(cr, c.motif, cx, cy, r);
    cairo_pattern_t* fill = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    addStop(fill, 0, mix(c.base, c.dark, 0.45));
    addStop(fill, 1, mix(c.base, c.light, 0.55));
    // The third argument keeps the path, which the edge stroke below still needs.
    fillWith(cr, fill, true);
    cairo_pattern_t* edge = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    addStop(edge, 0, withAlpha(darker(c.dark, 0.2), 0.85));
    addStop(edge, 1, withAlpha(c.light, 0.9));
    // The floor of 1.2 takes over when r is under 7.5, so the edge of a small motif does not thin
    // out to nothing.
    cairo_set_line_width(cr, std::max(1.2, r * 0.16));
    cairo_set_source(cr, edge);
    cairo_stroke(cr);
    cairo_pattern_destroy(edge);
}

} // namespace

// Every alpha is multiplied by color.a, so a translucent colour dims halo and star together: at
// color.a = 0.5 the halo centre has 0.425 and the star 0.475. The halo reaches zero alpha at the
// radius, which hides the rim of the circle it is painted in.
void drawGlint(cairo_t* cr, double cx, double cy, double radius, Rgba color) {
    cairo_pattern_t* halo = radialGradient(cx, cy, 0, radius);
    addStop(halo, 0, withAlpha(color, 0.85 * color.a));
    addStop(halo, 0.35, withAlpha(color, 0.25 * color.a));
    addStop(halo, 1, withAlpha(color, 0));
    circle(cr, cx, cy, radius);
    fillWith(cr, halo);
    softStar(cr, cx, cy, radius, radius * 0.16, 4, 0.35);
    setSource(cr, withAlpha(color, 0.95 * color.a));
    cairo_fill(cr);
}

// Sizes are fractions of the side, so the cut scales as a whole; only the outline has a fixed
// width. For s = 76 the bevel is 12.16 wide and the table 51.68.
void drawGem(cairo_t* cr, double x, double y, double s, const GemColor& c) {
    const double r = s * 0.2;
    const double b = s * 0.16; // bevel width
    cairo_save(cr);
    roundedRect(cr, x, y, s, s, r);
    // The facets and body have square corners; this clip rounds them off until the matching
    // restore.
    cairo_clip(cr);

    // The body lies under the facets and the table, so antialiased seams and the small gaps
    // outside the table's rounded corners show gem colour instead of holes.
    cairo_pattern_t* body = verticalGradient(y, y + s);
    addStop(body, 0, mix(c.base, c.light, 0.35));
    addStop(body, 1, mix(c.base, c.dark, 0.35));
    cairo_rectangle(cr, x, y, s, s);
    fillWith(cr, body);

    const double x1 = x + s, y1 = y + s, ix0 = x + b, iy0 = y + b, ix1 = x1 - b, iy1 = y1 - b;
    // Top, left, right, bottom, from lightest to darkest, as if lit from the top left.
    // Neighbouring facets share their slanted edges from outer to inner corner.
    facet(cr, x, y, x1, y, ix1, iy0, ix0, iy0, mix(c.base, c.light, 0.78));
    facet(cr, x, y, ix0, iy0, ix0, iy1, x, y1, mix(c.base, c.light, 0.38));
    facet(cr, x1, y, x1, y1, ix1, iy1, ix1, iy0, mix(c.base, c.dark, 0.35));
    facet(cr, x, y1, ix0, iy1, ix1, iy1, x1, y1, mix(c.base, c.dark, 0.68));

    // The table: a soft gradient from a lit top-left to a deeper bottom-right.
    const double tr = r * 0.55;
    roundedRect(cr, ix0, iy0, ix1 - ix0, iy1 - iy0, tr);
    // The gradient starts off centre and ends on a circle around the table's middle. The table
    // corners lie about 0.48 s from that middle, inside the 0.62 s radius, so the darkest stop is
    // approached but not reached.
    cairo_pattern_t* table = radialGradient(ix0 + (ix1 - ix0) * 0.3, iy0 + (iy1 - iy0) * 0.25, 0,
                                            ix0 + (ix1 - ix0) * 0.5, iy0 + (iy1 - iy0) * 0.5, s * 0.62);
    addStop(table, 0, mix(c.base, c.light, 0.45));
    addStop(table, 0.55, c.base);
    addStop(table, 1, mix(c.base, c.dark, 0.3));
    fillWith(cr, table, true);
    cairo_pattern_t* rim = cairo_pattern_create_linear(ix0, iy0, ix1, iy1);
    addStop(rim, 0, withAlpha(c.dark, 0.55));
    addStop(rim, 1, withAlpha(c.light, 0.7));
    cairo_set_line_width(cr, s * 0.025);
    cairo_set_source(cr, rim);
    // The stroke uses up the table path, which keeps it out of the motif that follows.
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);

    drawMotif(cr, c, (ix0 + ix1) / 2, (iy0 + iy1) / 2, (ix1 - ix0) * 0.24);

    // Sheen across the upper table and a glint in the top-left corner.
    cairo_save(cr);
    // The ellipse below reaches above the table, so the table outline is rebuilt as a clip to keep
    // the sheen off the bevels.
    roundedRect(cr, ix0, iy0, ix1 - ix0, iy1 - iy0, tr);
    cairo_clip(cr);
    ellipse(cr, ix0 + (ix1 - ix0) * 0.38, iy0 + (iy1 - iy0) * 0.12, (ix1 - ix0) * 0.62, (iy1 - iy0) * 0.34);
    // The fade ends at 0.45 of the table height and the ellipse at 0.46, so its lower edge is
    // already transparent and leaves no line.
    cairo_pattern_t* sheen = verticalGradient(iy0 - (iy1 - iy0) * 0.2, iy0 + (iy1 - iy0) * 0.45);
    addStop(sheen, 0, withAlpha(kWhite, 0.55));
    addStop(sheen, 1, withAlpha(kWhite, 0.0));
    fillWith(cr, sheen);
    cairo_restore(cr);
    cairo_restore(cr);

    // Drawn after both restores, since the halo radius is slightly larger than its distance from
    // the gem's edges and the clip would cut it.
    drawGlint(cr, x + b * 1.05, y + b * 1.05, s * 0.17);

    // An inset of 0.75 is half the line width, so the outer side of the stroke lands exactly on
    // the gem's square.
    roundedRect(cr, x + 0.75, y + 0.75, s - 1.5, s - 1.5, r);
    cairo_set_line_width(cr, 1.5);
    setSource(cr, withAlpha(darker(c.dark, 0.35), 0.9));
    cairo_stroke(cr);
}

Canvas paintGem(const GemColor& color, int size) {
    // Keeps the gem clear of the canvas edge: size 80 gives a margin of 2 and a side of 76.
    const double margin = size * 0.025;
    return paintCanvas(size, size,
                       [&](cairo_t* cr) { drawGem(cr, margin, margin, size - 2 * margin, color); });
}

GemColor grayGem() {
    // With no motif, drawMotif returns at once and the table stays plain.
    return {rgb(0x8c8aa4), rgb(0xd2d0e0), rgb(0x46445a), GemMotif::None};
}

Canvas paintEmptyCell(int size) {
    return paintCanvas(size, size, [&](cairo_t* cr) {
        const double m = size * 0.04, s = size - 2 * m, r = s * 0.18;
        roundedRect(cr, m, m, s, s, r);
        cairo_pattern_t* fill = verticalGradient(m, m + s);
        addStop(fill, 0, withAlpha(rgb(0x0a0626), 0.78));
        addStop(fill, 1, withAlpha(rgb(0x221a55), 0.62));
        fillWith(cr, fill, true);
        cairo_save(cr);
        // Clipping to the cell while keeping its path cuts away the outer half of the next stroke.
        // At size 80 the line is 8.8 wide, of which 4.4 shows inside the cell.
        cairo_clip_preserve(cr);
        // Inner shadow along the top edge makes the cell read as a recess.
        cairo_set_line_width(cr, s * 0.12);
        // The gradient fades out at 35 % of the height, so the stroke disappears down the sides
        // and along the bottom.
        cairo_pattern_t* inner = verticalGradient(m, m + s * 0.35);
        addStop(inner, 0, withAlpha(kBlack, 0.45));
        addStop(inner, 1, withAlpha(kBlack, 0.0));
        cairo_set_source(cr, inner);
        cairo_stroke(cr);
        cairo_pattern_destroy(inner);
        cairo_restore(cr);
        roundedRect(cr, m + 0.75, m + 0.75, s - 1.5, s - 1.5, r);
        cairo_pattern_t* edge = verticalGradient(m, m + s);
        addStop(edge, 0, withAlpha(rgb(0x06031a), 0.6));
        addStop(edge, 0.6, withAlpha(rgb(0x6a58c8), 0.2));
        addStop(edge, 1, withAlpha(rgb(0x9d8cff), 0.45));
        cairo_set_line_width(cr, 1.5);
        cairo_set_source(cr, edge);
        cairo_stroke(cr);
        cairo_pattern_destroy(edge);
    });
}

// The canvas must be larger than the block. With heldSide = 80 the shadow's lower edge is 53 below
// the centre even before the blur, so a size of 106 would already cut it.
Canvas paintLiftShadow(int size, double heldSide) {
    const double c = size / 2.0, radius = heldSide * 0.2;
    Canvas shadow = paintCanvas(size, size, [&](cairo_t* cr) {
        const double side = heldSide + 10;
        roundedRect(cr, c - side / 2, c - side / 2 + heldSide * 0.1, side, side, radius + 5);
        setSource(cr, withAlpha(rgb(0x05021a), 0.85));
        cairo_fill(cr);
    });
    // Shadow and rim are painted on separate canvases because each gets its own blur: wide for the
    // shadow, slight for the rim.
    blur(shadow, heldSide * 0.07);
    Canvas rim = paintCanvas(size, size, [&](cairo_t* cr) {
        // The stroke is centred 2 outside the block and 3 wide, so it covers 0.5 to 3.5 beyond the
        // block's edge and stays visible around it.
        const double side = heldSide + 4;
        roundedRect(cr, c - side / 2, c - side / 2, side, side, radius + 2);
        cairo_set_line_width(cr, 3);
        setSource(cr, withAlpha(rgb(0xf4eeff), 0.9));
        cairo_stroke(cr);
    });
    blur(rim, 1);
    composite(shadow, rim, 0, 0);
    return shadow;
}

Canvas paintHintOutline(int size) {
    Canvas ring = paintCanvas(size, size, [&](cairo_t* cr) {
        // The margin leaves room for the glow: at size 80 the ring's outer edge is 5.8 from the
        // border.
        const double m = size * 0.1, s = size - 2 * m;
        roundedRect(cr, m, m, s, s, s * 0.2);
        setSource(cr, withAlpha(kWhite, 0.16));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, size * 0.055);
        setSource(cr, rgb(0xfff4c4));
        cairo_stroke(cr);
    });
    Canvas out(size, size);
    compositeWithGlow(out, ring, withAlpha(kGold, 0.9), size * 0.1, 2);
    return out;
}

Canvas paintSpark(const GemColor& color, int size) {
    return paintCanvas(size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        cairo_pattern_t* halo = radialGradient(c, c, 0, c);
        addStop(halo, 0, withAlpha(color.light, 0.9));
        addStop(halo, 0.4, withAlpha(color.base, 0.45));
        addStop(halo, 1, withAlpha(color.base, 0));
        circle(cr, c, c, c);
        fillWith(cr, halo);
        // Only lays down the star's path; the core gradient then fills it, so the points fade from
        // white through the light colour to a faint base.
        softStar(cr, c, c, c * 0.95, c * 0.2, 4, 0.3);
        cairo_pattern_t* core = radialGradient(c, c, 0, c * 0.95);
        addStop(core, 0, kWhite);
        addStop(core, 0.35, color.light);
        addStop(core, 1, withAlpha(color.base, 0.2));
        fillWith(cr, core);
    });
}

} // namespace assetgen
