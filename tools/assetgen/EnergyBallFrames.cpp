/*
 * Lists the recipes for the energy ball, its charge badge and the guide pictures. The orb and its
 * fill share the size 130 so that they line up when stacked.
 */
#include "EnergyBallPainter.h"
#include "FrameCatalog.h"
#include "HandPainter.h"
#include "IconPainter.h"
#include "ItemPainter.h"

namespace assetgen {

std::vector<FrameRecipe> energyBallFrames() {
    const Atlas a = Atlas::Game1;
    std::vector<FrameRecipe> frames{
        {"game_rotate_bg.png", a, [] { return paintEnergyOrb(130); }},
        {"game_rotate_bar.png", a, [] { return paintEnergyFill(130); }},
        {"game_rotate_icon.png", a, [] { return paintIcon(70, 70, rotateIcon()); }},
        {"game_rotate_numbg.png", a, [] { return paintCountBadge(100, 36); }},
        {"game_guide_finger.png", a, [] { return paintPointingHand(90, 110); }},
        {"game_guide_area.png", a, [] { return paintGuideArea(60); }},
    };
    // The count is both the loop limit and the divisor of the turn, so changing it keeps the loop
    // seamless; names run from 0 to 8.
    constexpr int kGlowFrames = 9;
    for (int i = 0; i < kGlowFrames; ++i)
        frames.push_back({"rotate_effect_" + std::to_string(i) + ".png", a,
                          [i] { return paintEnergyGlow(170, i, kGlowFrames); }});
    return frames;
}

} // namespace assetgen
