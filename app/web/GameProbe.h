#pragma once

#include <string>

namespace velmora::web {

// What the page's automation reads of the running game, as JSON: which scene is on screen, the
// visible design size and, in a Classic game, the board (a row of "." and "#" per board row, top
// row first), each board cell's centre, and for every piece in the tray where a finger picks it up
// and every place it can go with the point to let go of it there. Points are CSS pixels of the
// page. Read-only: it never changes the game.
std::string describeGame();

} // namespace velmora::web
