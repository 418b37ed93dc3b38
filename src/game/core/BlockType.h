#pragma once

namespace velmora {

// The colour of a block. The value names its picture "game_block_<value>.png" and is what the save
// strings store; 0 is not a colour (an empty cell in the board's grid).
enum BlockType : int {
    BLOCK_TYPE_FIRST = 1,
    BLOCK_TYPE_LAST = 7,
};

constexpr bool isBlockType(int value) {
    return value >= BLOCK_TYPE_FIRST && value <= BLOCK_TYPE_LAST;
}

} // namespace velmora
