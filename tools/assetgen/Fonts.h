#pragma once

#include "BitmapFont.h"

#include <vector>

namespace assetgen {

// The game's bitmap fonts: score digits, the floating "+N" in three rising looks, and the
// sentence font of the forms.
std::vector<BitmapFontRecipe> fontRecipes();

} // namespace assetgen
