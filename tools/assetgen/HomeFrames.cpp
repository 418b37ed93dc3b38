/*
 * Lists the home screen's frames as recipes, each pairing a picture name with an atlas and a
 * function that paints it. Building the list paints nothing; a picture is made when its function
 * is called. The functions capture nothing, so they stay valid after homeFrames returns.
 */
#include "ButtonPainter.h"
#include "FrameCatalog.h"
#include "GlowPainter.h"
#include "IconPainter.h"
#include "Palette.h"
#include "TextStyles.h"

namespace assetgen {
namespace {

// Shared by the three mode captions, so they have the same style and the same 300 x 72 box.
Canvas homeCaption(const char* text) {
    return textPicture(text, captionStyle(56, rgb(0x6e2406)), 300, 72);
}

} // namespace

std::vector<FrameRecipe> homeFrames() {
    // All frames in this list go into the same atlas.
    const Atlas a = Atlas::Common1;
    // The play button's face is 410 x 100 around (225, 72): the glow strip (378 x 78) sweeps inside it.
    std::vector<FrameRecipe> frames{
        {"common_btn_play.png", a, [] { return paintButton(450, 148, 414, 104, 46, goldButton()); }},
        {"home_text_classic.png", a, [] { return homeCaption("Classic"); }},
        {"home_text_arcade.png", a, [] { return homeCaption("Arcade"); }},
        {"home_text_boom.png", a, [] { return homeCaption("Bomb"); }},
        {"home_btn_glow.png", a, [] { return paintSoftStreak(40, 60); }},
        {"common_btn_purple1.png", a, [] { return paintButton(98, 112, 90, 100, 26, purpleButton()); }},
        {"common_icon_sound_on.png", a, [] { return paintIcon(60, 60, soundIcon(true)); }},
        {"common_icon_sound_off.png", a, [] { return paintIcon(60, 60, soundIcon(false)); }},
        {"common_icon_shake_on.png", a, [] { return paintIcon(60, 60, shakeIcon(true)); }},
        {"common_icon_shake_off.png", a, [] { return paintIcon(60, 60, shakeIcon(false)); }},
        {"common_icon_rate.png", a, [] { return paintIcon(60, 60, starIcon()); }},
        {"common_icon_rank.png", a, [] { return paintIcon(60, 60, rankIcon()); }},
    };
    return frames;
}

} // namespace assetgen
