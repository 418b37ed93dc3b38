#pragma once

#include "GameRecord.h"

#include <optional>

namespace velmora::desktop {

// Where the game on screen stands: the mode scene's score, board and tray strings; nothing when no
// mode scene is showing.
std::optional<GameState> readRunningGame();

} // namespace velmora::desktop
