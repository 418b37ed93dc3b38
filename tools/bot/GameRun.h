#pragma once

#include "DesktopOptions.h"
#include "GameFigures.h"
#include "MoveChooser.h"
#include "PoolCheck.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace velmora::bot {

// One game to play: which mode, how, from which seed, in which (scratch) data directory.
struct GameSetup {
    desktop::StartMode mode = desktop::StartMode::Classic;
    Strategy strategy = Strategy::Greedy;
    std::uint32_t seed = 1;
    bool watchVideos = true;
    std::uint64_t maxFrames = 200000;
    std::filesystem::path dataDir;
    // Soak: random input mixed into the moves, from this seed; none without.
    std::optional<std::uint32_t> soakSeed;
};

struct GameResult {
    GameFigures figures;
    int status = 0;               // of the run: 0, or the desktop's failure status
    std::string fault;            // what the soak found wrong; empty when nothing
    std::filesystem::path record; // the game's record, in the data directory
    PoolFigures pools;            // soak: at the end, at rest
    std::size_t nodesLeft = 0;    // soak: live nodes after the game more than before it
};

// Plays the game headless through the desktop's game and host, from settings in which the tutorials
// are done, and records it.
GameResult playGame(const GameSetup& setup);

} // namespace velmora::bot
