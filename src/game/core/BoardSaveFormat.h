#pragma once

#include "core/BoardCoord.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// What a saved board keeps of a block besides its colour.
enum class BlockAddition { None, Star, Bomb };

struct SavedCell {
    int type = 0; // 0: empty
    BlockAddition addition = BlockAddition::None;
    bool operator==(const SavedCell&) const = default;
};

// Row-major, row 0 first.
using SavedBoard = std::array<SavedCell, kBoardSize * kBoardSize>;

// The board string: 64 items joined with ",", one per cell in row-major order. An item is "0" for an
// empty cell, the colour number for a plain block, and the colour followed by ":1" (star) or ":2"
// (bomb) for a block carrying one.
namespace BoardSaveFormat {

std::string write(const SavedBoard& board);

// One entry per item, for at most 64 items; items beyond are ignored. An item whose colour does not
// read as 1 to 7 gives no cell. A star or bomb is read only from an item of exactly two fields.
std::vector<std::optional<SavedCell>> read(const std::string& text);

} // namespace BoardSaveFormat

} // namespace velmora
