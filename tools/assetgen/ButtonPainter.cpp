/*
 * Paints glossy buttons in layers, each over the one before: border, lip, face gradient, sheen,
 * edge line and glint. A ButtonLook carries the four colours, and the small functions at the top
 * return ready-made sets. paintButton draws the face on its own canvas first, then composites it
 * with a shadow into the frame; paintRoundButton takes the same path with equal sides.
 * placeCentered adds a second picture to a finished button.
 */
#include "ButtonPainter.h"

#include "Effects.h"
#include "GemPainter.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

ButtonLook greenButton() {
    return {rgb(0x9cf57a), rgb(0x3fcf4a), rgb(0x16893a), rgb(0x0b4a24)};
}
ButtonLook purpleButton() {
    return {rgb(0xd9a8ff), rgb(0x9a55ea), rgb(0x5a26b4), rgb(0x2c0f66)};
}
ButtonLook redButton() {
    return {rgb(0xffa3a0), rgb(0xf0485a), rgb(0xa8182e), rgb(0x5a0818)};
}
ButtonLook goldButton() {
    return {rgb(0xfff0a0), rgb(0xffc23a), rgb(0xd2790e), rgb(0x6e3606)};
}
ButtonLook tealButton() {
    return {rgb(0x9ff4ff), rgb(0x2ec4e6), rgb(0x10789e), rgb(0x0a3a5c)};
}
ButtonLook violetButton() {
    return {rgb(0xb8a6ff), rgb(0x6a4ee0), rgb(0x3a2596), rgb(0x1a0c4e)};
}

void drawButtonFace(cairo_t* cr, double x, double y, double w, double h, double radius,
                    const ButtonLook& look) {
    const double rim = 3;
    // The lip grows with the button but keeps at least 4 units, which applies below a height of
    // about 57. For h = 100 it is 7, so the face is 100 - 6 - 7 = 87 high and the lip shows in the
    // 7 units under it.
    const double lip = std::max(4.0, h * 0.07);
    roundedRect(cr, x, y, w, h, radius);
    setSource(cr, look.rim);
    cairo_fill(cr);
    // The lip: the face's darker side, seen below it.
    roundedRect(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, radius - rim);
    setSource(cr, darker(look.dark, 0.15));
    cairo_fill(cr);

    const double fx = x + rim, fy = y + rim, fw = w - 2 * rim, fh = h - 2 * rim - lip;
    const double fr = std::max(0.0, radius - rim);
    roundedRect(cr, fx, fy, fw, fh, fr);
    cairo_pattern_t* body = verticalGradient(fy, fy + fh);
    addStop(body, 0, look.light);
    addStop(body, 0.45, look.base);
    addStop(body, 1, mix(look.base, look.dark, 0.75));
    fillWith(cr, body);

    // Sheen on the upper half.
    const double inset = std::min(fw, fh) * 0.09;
    const double sh = fh * 0.46;
    roundedRect(cr, fx + inset, fy + inset * 0.6, fw - 2 * inset, sh, std::max(0.0, fr - inset));
    cairo_pattern_t* sheen = verticalGradient(fy, fy + inset * 0.6 + sh);
    addStop(sheen, 0, withAlpha(kWhite, 0.6));
    addStop(sheen, 1, withAlpha(kWhite, 0.06));
    fillWith(cr, sheen);

    // A light line just inside the rim at the top, a faint shade at the face's bottom.
    cairo_save(cr);
    roundedRect(cr, fx, fy, fw, fh, fr);
    cairo_clip(cr);
    // The path sits 1 unit inside the face and the stroke is 2 wide, so the line covers the
    // outermost 2 units of the face. Both middle stops have zero alpha, so the change from white
    // to dark happens where nothing is visible.
    roundedRect(cr, fx + 1, fy + 1, fw - 2, fh - 2, std::max(0.0, fr - 1));
    cairo_pattern_t* line = verticalGradient(fy, fy + fh);
    addStop(line, 0, withAlpha(kWhite, 0.7));
    addStop(line, 0.3, withAlpha(kWhite, 0.0));
    addStop(line, 0.8, withAlpha(look.dark, 0.0));
    addStop(line, 1, withAlpha(look.dark, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_set_source(cr, line);
    cairo_stroke(cr);
    // cairo_set_source took its own reference, so the local one is dropped here.
    cairo_pattern_destroy(line);
    cairo_restore(cr);

    const double g = std::min(w, h);
    drawGlint(cr, fx + std::max(fr * 0.75, g * 0.16), fy + g * 0.14, g * 0.09, withAlpha(kWhite, 0.85));
}

Canvas paintButton(int w, int h, double faceW, double faceH, double radius, const ButtonLook& look) {
    // The face sits 2 pixels above the exact centre: a face 80 high in a frame of 100 starts at y
    // = 8, leaving 8 above and 12 below.
    const double x = (w - faceW) / 2, y = (h - faceH) / 2 - 2;
    Canvas face =
        paintCanvas(w, h, [&](cairo_t* cr) { drawButtonFace(cr, x, y, faceW, faceH, radius, look); });
    Canvas out(w, h);
    compositeWithShadow(out, face, {{0.02, 0.0, 0.1, 0.55}, 6, 0, 4});
    return out;
}

Canvas paintRoundButton(int size, double diameter, const ButtonLook& look) {
    return paintButton(size, size, diameter, diameter, diameter / 2, look);
}

void placeCentered(const Canvas& button, const Canvas& decoration, double cx, double cy) {
    // Rounding to whole pixels keeps the decoration from being resampled and blurred when its size
    // is odd.
    composite(button, decoration, std::round(cx - decoration.width() / 2.0),
              std::round(cy - decoration.height() / 2.0));
}

} // namespace assetgen
