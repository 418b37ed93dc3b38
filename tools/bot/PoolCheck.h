#pragma once

#include <string>

namespace velmora::bot {

// With the game at rest: every block the pool ever built is free, on the board or in the tray, and
// the burst pool holds no more than the bursts one moment can need. What is wrong, or empty.
std::string checkPools();

} // namespace velmora::bot
