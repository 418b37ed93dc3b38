/*
 * Presets that fill a TextStyle for each kind of lettering. Outline, shadow and glow lengths are
 * fractions of the font size, so the look holds at any size: a title of size 50 gets an outline of
 * 4.5. Fields a preset leaves alone keep TextStyle's defaults, such as the title's gloss of 0.3
 * and its missing glow.
 */
#include "TextStyles.h"

#include "Palette.h"

namespace assetgen {

TextStyle titleStyle(double size) {
    TextStyle s;
    s.size = size;
    s.top = rgb(0xfffbe0);
    s.bottom = rgb(0xffb21e);
    s.outline = rgb(0x4a1a06);
    s.outlineWidth = size * 0.09;
    s.shadow = {{0.02, 0, 0.08, 0.7}, size * 0.12, 0, size * 0.08};
    return s;
}

TextStyle captionStyle(double size, Rgba rim) {
    TextStyle s;
    s.size = size;
    s.top = kWhite;
    s.bottom = rgb(0xeae4ff);
    s.outline = rim;
    s.outlineWidth = size * 0.09;
    s.gloss = 0.0;
    // Derived from the rim so that the shadow follows the button's colour.
    s.shadow = {withAlpha(darker(rim, 0.4), 0.7), size * 0.06, 0, size * 0.06};
    return s;
}

TextStyle labelStyle(double size) {
    TextStyle s;
    s.size = size;
    s.top = kWhite;
    s.bottom = rgb(0xd6ccff);
    s.outline = rgb(0x1a0c48);
    s.outlineWidth = size * 0.08;
    s.gloss = 0.0;
    s.shadow = {{0, 0, 0.05, 0.6}, size * 0.08, 0, size * 0.06};
    return s;
}

TextStyle logoStyle(double size) {
    TextStyle s;
    s.size = size;
    s.top = rgb(0xfffbe6);
    s.bottom = rgb(0xff9a3a);
    s.outline = rgb(0x3a0e5a);
    s.outlineWidth = size * 0.08;
    s.gloss = 0.4;
    s.shadow = {{0.02, 0, 0.08, 0.75}, size * 0.1, 0, size * 0.07};
    s.glow = withAlpha(rgb(0xff6ad0), 0.55);
    s.glowRadius = size * 0.12;
    return s;
}

TextStyle praiseStyle(double size, Rgba top, Rgba bottom, Rgba outline, Rgba glow) {
    TextStyle s;
    s.size = size;
    s.top = top;
    s.bottom = bottom;
    s.outline = outline;
    s.outlineWidth = size * 0.09;
    s.gloss = 0.45;
    s.shadow = {{0.02, 0, 0.08, 0.65}, size * 0.08, 0, size * 0.07};
    // A glow colour with zero alpha makes drawText() skip the halo.
    s.glow = glow;
    s.glowRadius = size * 0.12;
    return s;
}

} // namespace assetgen
