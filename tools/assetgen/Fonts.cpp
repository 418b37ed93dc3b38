/*
 * Describes the bitmap fonts as recipes that pair a character set with a text style. The digit
 * fonts start from one shared style, may adjust its glow or gloss, and then pass through a helper
 * that derives their spacing from the outline. The sentence font is filled in by hand and covers
 * printable ASCII. No glyph is drawn here.
 */
#include "Fonts.h"

#include "Palette.h"

#include <cmath>

namespace assetgen {
namespace {

const char* const kDigits = "0123456789";
// The plus sign is included because these fonts show gains as "+N".
const char* const kScoreDigits = "+0123456789";

std::string printableAscii() {
    std::string s;
    // Covers space to tilde, 95 characters. Stopping at 127 leaves out the delete code and keeps c
    // within a signed char.
    for (char c = 32; c < 127; ++c)
        s += c;
    return s;
}

TextStyle digitStyle(double size, Rgba top, Rgba bottom, Rgba outline, double outlineWidth) {
    TextStyle s;
    s.size = size;
    s.top = top;
    s.bottom = bottom;
    s.outline = outline;
    s.outlineWidth = outlineWidth;
    s.gloss = 0.3;
    // Blur and drop grow with the digits: size 58 gives a blur of 5.8 and a drop of 4.06.
    s.shadow = {{0.02, 0, 0.08, 0.75}, size * 0.1, 0, size * 0.07};
    return s;
}

BitmapFontRecipe recipe(std::string name, std::string chars, TextStyle style) {
    // Negative tracking pulls neighbours together by about half the outline width, so thick
    // outlines do not spread the number. An outline of 5 gives -3, and 2.5 gives -1.
    const int tracking = -static_cast<int>(std::lround(style.outlineWidth * 0.5));
    return {std::move(name), std::move(chars), style, tracking, false};
}

} // namespace

std::vector<BitmapFontRecipe> fontRecipes() {
    std::vector<BitmapFontRecipe> fonts;
    // Over any gem colour: a dark outline, a fill that runs from white into the colour of the look,
    // a soft shadow below and, for the louder looks, a halo.
    fonts.push_back(
        recipe("font_best_score", kDigits, digitStyle(36, kWhite, rgb(0xffcf5a), rgb(0x241058), 3.5)));
    TextStyle current = digitStyle(58, rgb(0xfffbe6), rgb(0xffa620), rgb(0x3a1406), 5);
    // Glow is set before the call to recipe, which takes its own copy of the style; later changes
    // would not reach the font.
    current.glow = withAlpha(rgb(0xffb040), 0.45);
    current.glowRadius = 6;
    fonts.push_back(recipe("font_cur_score", kDigits, current));
    fonts.push_back(
        recipe("font_rotate_cnt", kDigits, digitStyle(24, kWhite, rgb(0xffe6ea), rgb(0x5a0818), 2.5)));

    TextStyle cool = digitStyle(58, kWhite, rgb(0x62d4ff), rgb(0x0a1664), 5.5);
    cool.glow = withAlpha(rgb(0x8ae4ff), 0.4);
    cool.glowRadius = 6;
    fonts.push_back(recipe("clear_add_score1", kScoreDigits, cool));
    // Size, outline, glow strength and glow radius all rise from one look to the next, so the
    // three must be tuned together.
    TextStyle hot = digitStyle(66, rgb(0xfffbe0), rgb(0xff8a10), rgb(0x561804), 6);
    hot.glow = withAlpha(rgb(0xffc23a), 0.6);
    hot.glowRadius = 8;
    fonts.push_back(recipe("clear_add_score2", kScoreDigits, hot));
    TextStyle blazing = digitStyle(76, rgb(0xfff0ff), rgb(0xe43cc8), rgb(0x30044a), 6.5);
    blazing.glow = withAlpha(rgb(0xff8ae8), 0.75);
    blazing.glowRadius = 11;
    blazing.gloss = 0.5;
    fonts.push_back(recipe("clear_add_score3", kScoreDigits, blazing));

    TextStyle common;
    common.size = 32;
    common.top = kWhite;
    common.bottom = rgb(0xe4dcff);
    common.outline = rgb(0x140838);
    common.outlineWidth = 2;
    // Small running text gets no gloss, a thin outline and a tracking of 0.
    common.gloss = 0;
    common.shadow = {{0, 0, 0.05, 0.55}, 2, 0, 2};
    fonts.push_back({"font_common", printableAscii(), common, 0, true});
    return fonts;
}

} // namespace assetgen
