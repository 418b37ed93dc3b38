#pragma once

#include "Canvas.h"

namespace assetgen {

struct ButtonLook {
    Rgba light; // top of the face
    Rgba base;
    Rgba dark; // bottom of the face and the lip under it
    Rgba rim;  // the darker border
};

ButtonLook greenButton();
ButtonLook purpleButton();
ButtonLook redButton();
ButtonLook goldButton();
ButtonLook tealButton();
ButtonLook violetButton();

// A glossy face with a 3-unit rim, a darker lip at the bottom and a sheen on the upper half.
void drawButtonFace(cairo_t* cr, double x, double y, double w, double h, double radius,
                    const ButtonLook& look);

// A w x h frame holding a face of faceW x faceH centred in it, with a soft drop shadow.
Canvas paintButton(int w, int h, double faceW, double faceH, double radius, const ButtonLook& look);
Canvas paintRoundButton(int size, double diameter, const ButtonLook& look);

// Draws `decoration` onto a button canvas centred at (cx, cy) in frame pixels.
void placeCentered(const Canvas& button, const Canvas& decoration, double cx, double cy);

} // namespace assetgen
