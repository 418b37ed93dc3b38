#pragma once

#include "GameRun.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace velmora::bot {

// Plays a list of games, in this process or side by side in worker processes (the game's
// singletons allow one game a process at a time), and hands each result over as it comes, in no
// particular order. A worker that dies takes its game with it: that result has status -1 and names
// the signal. Each worker plays in a scratch data directory of its own under `scratch`; a game's
// record is copied into `keepRecords` when that is set.
void playGames(const std::vector<GameSetup>& games, int jobs, const std::filesystem::path& scratch,
               const std::filesystem::path& keepRecords,
               const std::function<void(std::size_t index, const GameResult&)>& done);

// Where a game's record is kept.
std::filesystem::path keptRecordName(const GameSetup& setup, std::size_t index);

} // namespace velmora::bot
