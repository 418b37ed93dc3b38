#pragma once

#include "Canvas.h"
#include "Effects.h"

#include <optional>
#include <vector>

namespace assetgen {

// One filled piece of an icon; the path builder works in a unit box (0..1 on both axes).
struct IconPart {
    Painter path;
    std::optional<Rgba> top;
    std::optional<Rgba> bottom;
    cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING;
};

IconPart iconPart(Painter path);
IconPart iconPart(Painter path, Rgba top, Rgba bottom);

struct IconStyle {
    Rgba top = kWhite;
    Rgba bottom = rgb(0xe2d8ff);
    Rgba outline = rgb(0x26104f, 0.95);
    double outlineWidth = 3; // pixels
    double padding = 0.1;    // fraction of the box left free around the unit box
    Shadow shadow{{0.02, 0.0, 0.1, 0.5}, 3, 0, 2};
};

// Outlines every part, then fills every part with its gradient, then adds the shadow.
Canvas paintIcon(int w, int h, const std::vector<IconPart>& parts, const IconStyle& style = {});

// The icon shapes, each a list of parts in the unit box.
std::vector<IconPart> homeIcon();
std::vector<IconPart> replayIcon();
std::vector<IconPart> soundIcon(bool on);
std::vector<IconPart> shakeIcon(bool on);
std::vector<IconPart> starIcon();
std::vector<IconPart> rankIcon();
std::vector<IconPart> menuIcon();
std::vector<IconPart> rotateIcon();
std::vector<IconPart> playIcon();
std::vector<IconPart> checkIcon();
std::vector<IconPart> crossIcon();

// A thick arc from a0 to a1 (degrees, clockwise from 3 o'clock) with an arrowhead at a1.
void arrowArc(cairo_t* cr, double cx, double cy, double r, double thickness, double a0, double a1,
              double head);
// A bar from (x0, y0) to (x1, y1) with round ends.
void roundBar(cairo_t* cr, double x0, double y0, double x1, double y1, double thickness);

} // namespace assetgen
