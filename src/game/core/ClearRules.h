#pragma once

#include "core/BoardCoord.h"

#include <span>

namespace velmora {

namespace ClearRules {

// Each bomb link clears its neighbours this much later than the bomb itself dies.
constexpr float kBombLinkDelay = 0.2f;

// How long a block of a cleared line lives on: 0.2 s on the piece's own cells, 0.05 s more per
// cell of distance to the nearest piece cell, at most 0.6 s. The clear sweeps outwards.
float clearDelay(std::span<const BoardCoord> pieceCells, BoardCoord cell);
// 5 * n * (n + 1) for n cleared lines.
int lineScore(int lineCount);
int moveScore(int pieceCellCount, int lineCount);

} // namespace ClearRules

} // namespace velmora
