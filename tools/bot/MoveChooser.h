#pragma once

#include "core/BoardCoord.h"

#include <optional>
#include <string_view>

namespace velmora {
class PlaceBoard;
class TouchBoard;
} // namespace velmora

namespace velmora::bot {

enum class Strategy { FirstFit, Greedy, LookAhead };

std::string_view strategyName(Strategy strategy);
std::optional<Strategy> strategyNamed(std::string_view name);

// One move: the tray slot whose piece goes down, with its head on this cell.
struct BotMove {
    int slot = -1;
    BoardCoord head;
};

// Picks the next move from what the game's own board and tray say fits:
// - first fit: the first piece in tray order that fits, at its first place row by row;
// - greedy: the placement that scores most now (cells plus the line bonus of the rules);
// - look-ahead: every order of the tray's pieces, each placed where it leads to the best outcome of
//   the whole order (all pieces down first, then points, then room left), and the first move of
//   the best order.
// The outcome of a placement is worked out on a copy of the board's grid; bombs are not followed.
// Nothing when no piece fits.
std::optional<BotMove> chooseMove(Strategy strategy, const PlaceBoard& board, const TouchBoard& tray);

} // namespace velmora::bot
