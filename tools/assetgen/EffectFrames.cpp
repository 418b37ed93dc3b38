/*
 * Builds the list of particle and animation pictures as recipes: a frame name, an atlas and a
 * callable that paints the canvas. Nothing is painted while the list is built; the work happens
 * when the holder of a recipe calls its paint function. Every entry goes to the same atlas, and
 * sizes and colours are fixed inside the lambdas.
 */
#include "FrameCatalog.h"
#include "GemPainter.h"
#include "GlowPainter.h"
#include "Palette.h"
#include "TextStyles.h"
#include "TrophyPainter.h"

namespace assetgen {

// Particle pictures, and the pictures the skeletal animations show (their names start with "ani_").
std::vector<FrameRecipe> effectFrames() {
    const Atlas a = Atlas::Game2;
    std::vector<FrameRecipe> frames{
        {"particle_fog.png", a, [] { return paintFogPuff(32); }},
        {"particle_center_glow.png", a, [] { return paintLineFlash(96); }},
        {"particle_bomb.png", a, [] { return paintFlare(32, rgb(0xffa030)); }},
        {"particle_collect_star1.png", a, [] { return paintStarSparkle(32, rgb(0xffd24a)); }},
        {"particle_collect_star2.png", a,
         [] { return paintSoftDot(32, withAlpha(rgb(0xfff6c8), 1), withAlpha(rgb(0xffb020), 0.9), 0.1); }},

        {"ani_flare.png", a, [] { return paintFlare(96, rgb(0xffe080)); }},
        {"ani_flash.png", a,
         [] { return paintSoftDot(192, withAlpha(kWhite, 1), withAlpha(rgb(0xffb040), 0.9), 0.15); }},
        {"ani_shock_ring.png", a, [] { return paintShockRing(224, rgb(0xffa030)); }},
        {"ani_fireball.png", a, [] { return paintFireball(160); }},
        {"ani_smoke.png", a, [] { return paintSmokePuff(96); }},
        {"ani_record_ribbon.png", a, [] { return paintRibbon(560, 130, "New record!", 62); }},
        {"ani_newbest_ribbon.png", a, [] { return paintRibbon(420, 104, "New best!", 50); }},
        {"ani_glow_gold.png", a,
         [] { return paintSoftDot(128, withAlpha(rgb(0xfff2b0), 0.95), withAlpha(kGold, 0.7)); }},
    };
    // Type numbers start at 1 and go both into the name and into the colour lookup, so type 3
    // gives particle_down_3.png in gemColor(3). The lambda copies type because it runs after the
    // loop variable is gone.
    for (int type = 1; type <= 7; ++type)
        frames.push_back({"particle_down_" + std::to_string(type) + ".png", a,
                          [type] { return paintSpark(gemColor(type)); }});
    return frames;
}

} // namespace assetgen
