#pragma once

#include "Synth.h"

#include <string>
#include <vector>

namespace assetgen {

struct SoundRecipe {
    std::string name; // "clickBtn" for Audio/clickBtn.ogg
    Sound (*make)();
};

// The twenty sound effects the game preloads.
std::vector<SoundRecipe> soundRecipes();

} // namespace assetgen
