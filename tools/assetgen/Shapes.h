#pragma once

#include <cairo.h>

namespace assetgen {

// Path builders; each starts a new sub-path and leaves it closed.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pill(cairo_t* cr, double x, double y, double w, double h);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star with `points` tips; the first tip points up, rotated by `degrees` clockwise.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double degrees = 0);
// A star whose tips and valleys are rounded by `roundness` (0 sharp .. 1 soft).
void softStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double roundness,
              double degrees = 0);
void regularPolygon(cairo_t* cr, double cx, double cy, double r, int sides, double degrees = 0);

// Linear gradient helpers.
cairo_pattern_t* verticalGradient(double y0, double y1);
cairo_pattern_t* radialGradient(double cx, double cy, double r0, double r1);
cairo_pattern_t* radialGradient(double fx, double fy, double r0, double cx, double cy, double r1);

// Fills the current path with `pattern` and destroys it.
void fillWith(cairo_t* cr, cairo_pattern_t* pattern, bool preserve = false);

} // namespace assetgen
