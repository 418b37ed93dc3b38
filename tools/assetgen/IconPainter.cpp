/*
 * Builds icons as lists of parts and paints them. A part is a path function in a unit box, where
 * (0, 0) is top left and (1, 1) bottom right, plus optional colours and a fill rule. The icon
 * functions only describe shapes; paintIcon later runs each path twice, once for the outline and
 * once for the fill. Later parts cover earlier ones, so the order in a list matters.
 */
#include "IconPainter.h"

#include "Palette.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;
double rad(double degrees) {
    return degrees * kPi / 180;
}

// Maps the unit box to the largest centred square inside the padding: 60 x 60 with a padding of
// 0.1 gives a side of 48 at offset 6. The padding must stay below 0.5, since a side of zero is an
// invalid scale for cairo.
void applyUnitBox(cairo_t* cr, int w, int h, double padding) {
    const double side = std::min(w, h) * (1 - 2 * padding);
    cairo_translate(cr, (w - side) / 2, (h - side) / 2);
    cairo_scale(cr, side, side);
}

IconPart part(Painter path) {
    return iconPart(std::move(path));
}
IconPart part(Painter path, Rgba top, Rgba bottom) {
    return iconPart(std::move(path), top, bottom);
}

} // namespace

IconPart iconPart(Painter path) {
    // Empty colours make paintIcon fall back to the style's own gradient.
    return {std::move(path), std::nullopt, std::nullopt, CAIRO_FILL_RULE_WINDING};
}

IconPart iconPart(Painter path, Rgba top, Rgba bottom) {
    return {std::move(path), top, bottom, CAIRO_FILL_RULE_WINDING};
}

// Adds a bar with round ends as a closed path: a half circle round the end point, then one round
// the start, with cairo joining the two by straight sides. If both points are equal it becomes a
// circle of diameter t.
void roundBar(cairo_t* cr, double x0, double y0, double x1, double y1, double t) {
    const double a = std::atan2(y1 - y0, x1 - x0);
    // Without a new sub-path cairo would draw a line from the previous point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1, y1, t / 2, a - kPi / 2, a + kPi / 2);
    cairo_arc(cr, x0, y0, t / 2, a + kPi / 2, a + 3 * kPi / 2);
    cairo_close_path(cr);
}

void arrowArc(cairo_t* cr, double cx, double cy, double r, double t, double a0, double a1, double head) {
    const double ro = r + t / 2, ri = r - t / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, ro, rad(a0), rad(a1));
    // The arrowhead points along the arc's direction at its end.
    const double e = rad(a1);
    // (tx, ty) is the direction of travel at the end of the arc and (nx, ny) points away from the
    // centre.
    const double tx = -std::sin(e), ty = std::cos(e);
    const double nx = std::cos(e), ny = std::sin(e);
    cairo_line_to(cr, cx + nx * (r + head), cy + ny * (r + head));
    cairo_line_to(cr, cx + nx * r + tx * head * 1.1, cy + ny * r + ty * head * 1.1);
    cairo_line_to(cr, cx + nx * (r - head), cy + ny * (r - head));
    cairo_arc_negative(cr, cx, cy, ri, rad(a1), rad(a0));
    cairo_close_path(cr);
}

Canvas paintIcon(int w, int h, const std::vector<IconPart>& parts, const IconStyle& style) {
    Canvas layer = paintCanvas(w, h, [&](cairo_t* cr) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (const IconPart& p : parts) {
            cairo_save(cr);
            applyUnitBox(cr, w, h, style.padding);
            p.path(cr);
            // Undoes the scaling but keeps the path, so the line width and the gradient below are
            // in pixels instead of unit-box fractions.
            cairo_restore(cr);
            // Doubled because the fills in the second loop cover the inner half of the line,
            // leaving outlineWidth visible outside.
            cairo_set_line_width(cr, style.outlineWidth * 2);
            setSource(cr, style.outline);
            cairo_stroke(cr);
        }
        // Filling starts only after all outlines are drawn, so touching parts merge without a dark
        // line across their fills.
        for (const IconPart& p : parts) {
            cairo_save(cr);
            applyUnitBox(cr, w, h, style.padding);
            p.path(cr);
            cairo_restore(cr);
            const double side = std::min(w, h) * (1 - 2 * style.padding);
            // Spans the whole icon box, so a short part takes only its own slice of the gradient
            // and all parts share one shading.
            cairo_pattern_t* fill = verticalGradient((h - side) / 2, (h + side) / 2);
            addStop(fill, 0, p.top.value_or(style.top));
            addStop(fill, 1, p.bottom.value_or(style.bottom));
            cairo_set_fill_rule(cr, p.rule);
            fillWith(cr, fill);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        }
    });
    Canvas out(w, h);
    compositeWithShadow(out, layer, style.shadow);
    return out;
}

std::vector<IconPart> homeIcon() {
    IconPart house{[](cairo_t* cr) {
                       cairo_move_to(cr, 0.5, 0.06);
                       cairo_line_to(cr, 0.98, 0.5);
                       cairo_line_to(cr, 0.84, 0.5);
                       cairo_line_to(cr, 0.84, 0.94);
                       cairo_line_to(cr, 0.16, 0.94);
                       cairo_line_to(cr, 0.16, 0.5);
                       cairo_line_to(cr, 0.02, 0.5);
                       cairo_close_path(cr);
                       // The door lies inside the house outline, and the even-odd rule turns it
                       // into a hole whichever way the path runs.
                       roundedRect(cr, 0.4, 0.6, 0.2, 0.34, 0.06);
                   },
                   std::nullopt, std::nullopt, CAIRO_FILL_RULE_EVEN_ODD};
    return {house};
}

std::vector<IconPart> replayIcon() {
    return {part([](cairo_t* cr) { arrowArc(cr, 0.5, 0.52, 0.33, 0.17, -50, 235, 0.17); })};
}

std::vector<IconPart> soundIcon(bool on) {
    std::vector<IconPart> parts{part([](cairo_t* cr) {
        cairo_move_to(cr, 0.06, 0.36);
        cairo_line_to(cr, 0.24, 0.36);
        cairo_line_to(cr, 0.5, 0.12);
        cairo_line_to(cr, 0.5, 0.88);
        cairo_line_to(cr, 0.24, 0.64);
        cairo_line_to(cr, 0.06, 0.64);
        cairo_close_path(cr);
    })};
    if (on) {
        // Each value is the middle of a sound wave: the bands cover radii 0.13 to 0.22 and 0.29 to
        // 0.38. The lambda copies r because it runs later, when the loop is over.
        for (double r : {0.17, 0.33}) {
            parts.push_back(part([r](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0.5, 0.5, r + 0.05, rad(-50), rad(50));
                cairo_arc_negative(cr, 0.5, 0.5, r - 0.04, rad(50), rad(-50));
                cairo_close_path(cr);
            }));
        }
    } else {
        const Rgba top = rgb(0xff8a8a), bottom = rgb(0xe02a40);
        parts.push_back(part([](cairo_t* cr) { roundBar(cr, 0.64, 0.34, 0.94, 0.66, 0.11); }, top, bottom));
        parts.push_back(part([](cairo_t* cr) { roundBar(cr, 0.64, 0.66, 0.94, 0.34, 0.11); }, top, bottom));
    }
    return parts;
}

std::vector<IconPart> shakeIcon(bool on) {
    std::vector<IconPart> parts{{[](cairo_t* cr) {
                                     roundedRect(cr, 0.3, 0.08, 0.4, 0.84, 0.08);
                                     // Screen and button become holes in the body through the
                                     // even-odd rule; they must not overlap each other, or the
                                     // shared area would be filled again.
                                     roundedRect(cr, 0.37, 0.17, 0.26, 0.56, 0.03);
                                     circle(cr, 0.5, 0.82, 0.04);
                                 },
                                 std::nullopt, std::nullopt, CAIRO_FILL_RULE_EVEN_ODD}};
    if (on) {
        // Mirrors one zigzag to both sides of the phone. It runs down the inner edge and back up
        // 0.05 further out, which gives the line its thickness.
        for (double side : {-1.0, 1.0}) {
            parts.push_back(part([side](cairo_t* cr) {
                const double x = 0.5 + side * 0.3;
                cairo_move_to(cr, x, 0.3);
                for (int i = 1; i <= 4; ++i)
                    cairo_line_to(cr, x + side * (i % 2 ? 0.07 : 0.0), 0.3 + i * 0.1);
                for (int i = 4; i >= 0; --i)
                    cairo_line_to(cr, x + side * ((i % 2 ? 0.07 : 0.0) + 0.05), 0.3 + i * 0.1);
                cairo_close_path(cr);
            }));
        }
    } else {
        // Added last so that the slash lies over the phone.
        parts.push_back(part([](cairo_t* cr) { roundBar(cr, 0.14, 0.86, 0.86, 0.14, 0.11); }, rgb(0xff8a8a),
                             rgb(0xe02a40)));
    }
    return parts;
}

std::vector<IconPart> starIcon() {
    // Centred at 0.54 because a star with one point up reaches further above its centre than below
    // it.
    return {
        part([](cairo_t* cr) { softStar(cr, 0.5, 0.54, 0.5, 0.22, 5, 0.25); }, rgb(0xfff6b0), rgb(0xffa21a))};
}

// The three bars end at the same base line: 0.5 + 0.44, 0.6 + 0.34 and 0.34 + 0.6 all give 0.94.
// They stand only 0.01 apart.
std::vector<IconPart> rankIcon() {
    return {
        part([](cairo_t* cr) { roundedRect(cr, 0.04, 0.5, 0.3, 0.44, 0.04); }, rgb(0xe6eaff), rgb(0x9aa4d8)),
        part([](cairo_t* cr) { roundedRect(cr, 0.66, 0.6, 0.3, 0.34, 0.04); }, rgb(0xffd6a8), rgb(0xd07a30)),
        part([](cairo_t* cr) { roundedRect(cr, 0.35, 0.34, 0.3, 0.6, 0.04); }, rgb(0xfff3a0), rgb(0xf0a010)),
        part([](cairo_t* cr) { softStar(cr, 0.5, 0.16, 0.15, 0.065, 5, 0.2); }, rgb(0xfff6b0), rgb(0xffb020)),
    };
}

std::vector<IconPart> menuIcon() {
    std::vector<IconPart> parts;
    // Bars 0.16 thick spaced 0.28 apart leave gaps of 0.12, which the outlines narrow further.
    for (double y : {0.22, 0.5, 0.78})
        parts.push_back(part([y](cairo_t* cr) { roundBar(cr, 0.14, y, 0.86, y, 0.16); }));
    return parts;
}

std::vector<IconPart> rotateIcon() {
    // Two arrows half a turn apart, each sweeping 130 degrees; the 50 degrees left between them
    // make room for the heads.
    return {part([](cairo_t* cr) { arrowArc(cr, 0.5, 0.5, 0.34, 0.13, 200, 330, 0.15); }),
            part([](cairo_t* cr) { arrowArc(cr, 0.5, 0.5, 0.34, 0.13, 20, 150, 0.15); })};
}

std::vector<IconPart> playIcon() {
    return {part([](cairo_t* cr) {
        // A triangle with its corners rounded by curves, symmetric about y = 0.5.
        cairo_move_to(cr, 0.22, 0.12);
        cairo_curve_to(cr, 0.22, 0.04, 0.28, 0.02, 0.36, 0.07);
        cairo_line_to(cr, 0.88, 0.42);
        cairo_curve_to(cr, 0.96, 0.47, 0.96, 0.53, 0.88, 0.58);
        cairo_line_to(cr, 0.36, 0.93);
        cairo_curve_to(cr, 0.28, 0.98, 0.22, 0.96, 0.22, 0.88);
        cairo_close_path(cr);
    })};
}

std::vector<IconPart> checkIcon() {
    return {part(
        [](cairo_t* cr) {
            cairo_move_to(cr, 0.06, 0.56);
            cairo_line_to(cr, 0.2, 0.42);
            cairo_line_to(cr, 0.4, 0.62);
            cairo_line_to(cr, 0.8, 0.14);
            cairo_line_to(cr, 0.95, 0.28);
            cairo_line_to(cr, 0.41, 0.9);
            cairo_close_path(cr);
        },
        rgb(0xc8ff9a), rgb(0x3cc43a))};
}

std::vector<IconPart> crossIcon() {
    const Rgba top = rgb(0xffb0b0), bottom = rgb(0xe8304a);
    // Both bars use the same colours, and since outlines are painted before fills, no line shows
    // where they cross.
    return {part([](cairo_t* cr) { roundBar(cr, 0.16, 0.16, 0.84, 0.84, 0.22); }, top, bottom),
            part([](cairo_t* cr) { roundBar(cr, 0.16, 0.84, 0.84, 0.16, 0.22); }, top, bottom)};
}

} // namespace assetgen
