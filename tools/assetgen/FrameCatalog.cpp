/*
 * Joins the separate frame lists into one catalogue and turns atlas values into their names.
 */
#include "FrameCatalog.h"

namespace assetgen {

const char* atlasName(Atlas atlas) {
    switch (atlas) {
    case Atlas::Common0:
        return "common-0";
    case Atlas::Common1:
        return "common-1";
    case Atlas::Game0:
        return "game-0";
    case Atlas::Game1:
        return "game-1";
    case Atlas::Game2:
        return "game-2";
    }
    // Reached only by a value outside the enum.
    return "game-2";
}

std::vector<FrameRecipe> allFrames() {
    std::vector<FrameRecipe> all;
    for (auto list :
         {boardFrames, gameScreenFrames, energyBallFrames, formFrames, homeFrames, effectFrames}) {
        // Each list is a temporary, so its names and callables are moved out instead of copied.
        // Order is kept and duplicate names are not checked.
        std::vector<FrameRecipe> part = list();
        all.insert(all.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return all;
}

} // namespace assetgen
