/*
 * Computes when the blocks of a cleared line die and what a move scores, from the arguments alone.
 */
#include "core/ClearRules.h"

#include <algorithm>
#include <cmath>

namespace velmora::ClearRules {

namespace {
constexpr float kBaseDelay = 0.2f;
constexpr float kDelayPerCell = 0.05f;
constexpr float kMaxDelay = 0.6f;
} // namespace

float clearDelay(std::span<const BoardCoord> pieceCells, BoardCoord cell) {
    // Starting at the cap makes it both the upper bound and the result for no piece cells. A
    // nearest piece cell 3 columns away gives 0.2 + 0.05 * 3 = 0.35 s.
    float delay = kMaxDelay;
    for (const BoardCoord& piece : pieceCells) {
        const float dr = static_cast<float>(piece.row - cell.row);
        const float dc = static_cast<float>(piece.col - cell.col);
        delay = std::min(delay, kBaseDelay + kDelayPerCell * std::sqrt(dr * dr + dc * dc));
    }
    return delay;
}

int lineScore(int lineCount) {
    return 5 * lineCount * (lineCount + 1);
}

int moveScore(int pieceCellCount, int lineCount) {
    // 4 cells and 2 lines give 5 * 2 * 3 + 4 = 34.
    return lineScore(lineCount) + pieceCellCount;
}

} // namespace velmora::ClearRules
