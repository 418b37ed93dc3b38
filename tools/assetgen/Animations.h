#pragma once

#include "Armature.h"

#include <vector>

namespace assetgen {

// The four skeletal animations of the game; their bones show atlas frames by name.
Armature newRecordBanner(); // "newbest_game"
Armature bombExplosion();   // "boom"
Armature gameOverNewBest(); // "newbest_jiesuan"
Armature tumblingBlocks();  // "ani_jiesuan_block"

std::vector<Armature> allArmatures();

} // namespace assetgen
