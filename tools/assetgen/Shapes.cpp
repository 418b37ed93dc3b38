/*
 * Builds closed cairo paths and gradients to fill them with. The outline functions only append to
 * the current path; the caller then strokes it or fills it, for instance with fillWith(). Angles
 * grow clockwise, as y points down by default.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace assetgen {
namespace {
constexpr double kPi = std::numbers::pi;
double rad(double degrees) {
    return degrees * kPi / 180.0;
}
} // namespace

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so corners can't overlap: 50 on a 40 x 20 box
    // becomes 10. w and h must not be negative, as clamp needs an upper limit of at least 0.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    // Without this, cairo_arc would first draw a line from the last path's end. That same joining
    // line forms the straight sides between the arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void pill(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, std::min(w, h) / 2);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    // Restoring before any stroke keeps the pen width even. rx and ry must not be zero, as cairo
    // rejects a scale it can't invert.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double degrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and valleys alternate, so 5 points give 10 corners 36 degrees apart, the first at
        // the top.
        const double a = rad(degrees) - kPi / 2 + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void softStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double roundness,
              double degrees) {
    // Each corner is replaced by a quadratic-like curve between points a fraction along its edges.
    const int n = points * 2;
    auto corner = [&](int i) {
        const double a = rad(degrees) - kPi / 2 + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    // Half an edge at most, so neighbouring curves can meet but not overlap. Roundness 0 leaves
    // the corners sharp.
    const double t = std::clamp(roundness, 0.0, 1.0) * 0.5;
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) {
        auto [px, py] = corner((i + n - 1) % n);
        auto [x, y] = corner(i);
        auto [nx, ny] = corner((i + 1) % n);
        const double ax = x + (px - x) * t, ay = y + (py - y) * t;
        const double bx = x + (nx - x) * t, by = y + (ny - y) * t;
        if (i == 0)
            cairo_move_to(cr, ax, ay);
        else
            cairo_line_to(cr, ax, ay);
        // The control points lie two thirds of the way from each end to the corner, which is a
        // quadratic curve in cubic form.
        cairo_curve_to(cr, x + (ax - x) / 3, y + (ay - y) / 3, x + (bx - x) / 3, y + (by - y) / 3, bx, by);
    }
    cairo_close_path(cr);
}

// The first corner points up, so 4 sides give a diamond unless turned by 45 degrees.
void regularPolygon(cairo_t* cr, double cx, double cy, double r, int sides, double degrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        const double a = rad(degrees) - kPi / 2 + i * 2 * kPi / sides;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

cairo_pattern_t* verticalGradient(double y0, double y1) {
    return cairo_pattern_create_linear(0, y0, 0, y1);
}

cairo_pattern_t* radialGradient(double cx, double cy, double r0, double r1) {
    return cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
}

cairo_pattern_t* radialGradient(double fx, double fy, double r0, double cx, double cy, double r1) {
    return cairo_pattern_create_radial(fx, fy, r0, cx, cy, r1);
}

void fillWith(cairo_t* cr, cairo_pattern_t* pattern, bool preserve) {
    cairo_set_source(cr, pattern);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    // cairo_set_source holds its own reference; this gives up the caller's, who must not use the
    // pattern again.
    cairo_pattern_destroy(pattern);
}

} // namespace assetgen
