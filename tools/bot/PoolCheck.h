#pragma once

#include <cstddef>
#include <string>

namespace velmora::bot {

// The pools with the game at rest: the blocks there are (free, on the board, in the tray) and the
// free bursts.
struct PoolFigures {
    std::size_t blocks = 0;
    std::size_t bursts = 0;
};

PoolFigures measurePools();

// What is wrong with the pools: a pool builds only when it has nothing free, so at rest neither can
// hold more than it was built with plus what one moment can need beyond that (a full board's
// blocks dying while a new group is dealt; a full board's bursts). Empty when nothing.
std::string poolFault(const PoolFigures& figures);

} // namespace velmora::bot
