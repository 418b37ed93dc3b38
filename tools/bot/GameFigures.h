#pragma once

#include <cstdint>

namespace velmora::bot {

// What one game came to.
struct GameFigures {
    int score = 0;
    int moves = 0;            // pieces placed
    std::uint64_t frames = 0; // of 1/60 s, from launch to the end
    int deals = 0;
    int redealt = 0; // deals whose first group fit nowhere
    int forced = 0;  // deals that came to the forced single block
    int revives = 0;
    int stars = 0; // stars released by cleared blocks
    int bombs = 0; // bombs exploded
    int turns = 0; // quarter turns of tray pieces (Arcade's rotation mode)
    int failedDrops = 0;
    bool lost = false; // the game ended by the rules, not cut short
};

} // namespace velmora::bot
