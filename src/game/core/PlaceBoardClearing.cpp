// Dropping a piece and clearing full lines, with bomb chains.
#include "core/ClearLineData.h"
#include "core/ClearRules.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "core/PlaceBoard.h"
#include "engine/actions/Actions.h"
#include "shell/SoundEffect.h"

#include <algorithm>

namespace velmora {

namespace {

// Used for both steps of the landing sequence in placeBlocks, so a dropped block takes 0.2 s to
// come to rest: 0.1 s moving, then 0.1 s scaling.
constexpr float kSettleTime = 0.1f;

// Keeps first-seen order and drops repeats. Without it a piece with three cells in one full row
// would list that row three times and count as three lines.
void appendOnce(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

} // namespace

// place() has to run before hideProjection(), because it reads the projection's visibility as the
// verdict on the drop.
void PlaceBoard::onShapePlace(Shape* shape) {
    if (shape) {
        place(*shape);
    }
    hideHint();
    hideProjection();
    // The next drag must preview again even when its head starts on the same cell.
    lastHeadCoord_ = {-1, -1};
}

// Ends in one of two messages: MSG_SHAPE_PLACED, sent by the helper that took the drop, or
// MSG_PLACE_FAILED when no projection is visible or the cells turn out not to take the blocks.
void PlaceBoard::place(Shape& shape) {
    // A visible projection means the last preview found this drop legal.
    if (isProjectionVisible()) {
        const BoardCoords coords = getRelativeCoordList(shape.getCellOffsets(), headCoordOf(shape));
        if (shape.isVideoBomb()) {
            dropVideoBomb(shape, coords);
            return;
        }
        // The cells are worked out again from where the shape is now, which may differ from the
        // last preview, so an ordinary piece is checked again. A video bomb skips this check
        // because it may cover occupied cells.
        if (cellsTakeBlocks(coords, shape.getBlocks().size())) {
            placeBlocks(shape, coords);
            return;
        }
    }
    MessageDispatcher::getInstance()->dispatch(MSG_PLACE_FAILED);
}

// Looks at the same leading cells that placeBlocks will fill: with four cells and three blocks the
// fourth cell is not checked. With nothing to place the answer is true.
bool PlaceBoard::cellsTakeBlocks(std::span<const BoardCoord> coords, std::size_t blockCount) const {
    const std::size_t count = std::min(coords.size(), blockCount);
    return std::all_of(coords.begin(), coords.begin() + static_cast<std::ptrdiff_t>(count),
                       [this](BoardCoord cell) { return isValidCoord(cell); });
}

// The shape's own blocks die at once and never enter the grid. The message carries the number of
// covered cells found occupied, not a line count. A cell already emptied by the chain of an
// earlier bomb is no longer counted when its turn comes.
void PlaceBoard::dropVideoBomb(Shape& shape, std::span<const BoardCoord> coords) {
    playSoundEffect("Audio/bomb.ogg");
    for (const auto& block : shape.getBlocks()) {
        block->forceDie();
    }
    int destroyed = 0;
    for (const BoardCoord& cell : coords) {
        if (grid_.typeAt(cell) != 0) {
            ++destroyed;
            clearBlock(cell.row, cell.col, 0);
        }
    }
    MessageDispatcher::getInstance()->dispatch(MSG_SHAPE_PLACED, &destroyed);
}

void PlaceBoard::placeBlocks(Shape& shape, std::span<const BoardCoord> coords) {
    const engine::Vec2 origin = originOf(shape);
    // The copied list holds a reference to each block, which keeps it alive between leaving the
    // shape and joining the board.
    const std::vector<engine::RefPtr<Block>> blocks = shape.getBlocks();
    const std::size_t count = std::min(coords.size(), blocks.size());
    for (std::size_t k = 0; k < count; ++k) {
        const engine::RefPtr<Block>& block = blocks[k];
        block->stopAllActions();
        // The block's position inside the shape plus the shape's origin in board space gives its
        // board position, so it does not jump when its parent changes.
        const engine::Vec2 onScreen = block->getPosition() + origin;
        // Detached without cleanup, so that what the block carries (a bomb's sparkle) keeps running.
        block->removeFromParent(false);
        block->setPosition(onScreen);
        addChild(block);
        block->runAction(engine::Sequence::create(
            engine::MoveTo::create(kSettleTime, getPosByCoord(coords[k].row, coords[k].col)),
            engine::ScaleTo::create(kSettleTime, 1.0f)));
        // The type grid and the block table must change together: clearLine finds full lines in
        // the first and takes the blocks from the second.
        grid_.setType(coords[k], block->getBlockType());
        blockAt(coords[k]) = block;
    }
    playSoundEffect("Audio/dropDown.ogg");
    // Runs once every block is down, since a line may need several of them. MSG_LINES_CLEARED
    // therefore goes out before MSG_SHAPE_PLACED.
    int lines = clearLine(coords);
    MessageDispatcher::getInstance()->dispatch(MSG_SHAPE_PLACED, &lines);
}

// Works in two passes. Full rows and columns are collected first and cleared afterwards, because
// clearing a row at once would empty a cell of a crossing column and make that column look
// incomplete. Looking at the piece's own rows and columns is enough, as no other line gained a
// block.
int PlaceBoard::clearLine(std::span<const BoardCoord> pieceCells) {
    std::vector<int> rows;
    std::vector<int> columns;
    engine::Vec2 effectPosition{0, 0};
    for (const BoardCoord& cell : pieceCells) {
        const bool rowFull = grid_.isRowFull(cell.row);
        const bool columnFull = grid_.isColumnFull(cell.col);
        if (rowFull) {
            appendOnce(rows, cell.row);
        }
        if (columnFull) {
            appendOnce(columns, cell.col);
        }
        if (rowFull || columnFull) {
            // Overwritten on each hit, so the effect ends up at the last piece cell that lies in a
            // full line, and stays at (0, 0) when there is none.
            effectPosition = getPosByCoord(cell.row, cell.col);
        }
    }
    for (int row : rows) {
        for (int col = 0; col < kBoardSize; ++col) {
            clearBlock(row, col, getClearDelay(pieceCells, {row, col}));
        }
    }
    // Where a full row and a full column cross, the row pass has already taken the block, and
    // clearBlock returns early here. Both lines still count.
    for (int col : columns) {
        for (int row = 0; row < kBoardSize; ++row) {
            clearBlock(row, col, getClearDelay(pieceCells, {row, col}));
        }
    }
    const int lines = static_cast<int>(rows.size() + columns.size());
    if (lines > 0) {
        playSoundEffect("Audio/clearLine.ogg");
    }
    // Sent even when no line was cleared, with lines at 0, so receivers get the move score for
    // every ordinary piece.
    ClearLineData cleared{ClearRules::moveScore(static_cast<int>(pieceCells.size()), lines),
                          ClearRules::lineScore(lines), lines, effectPosition};
    MessageDispatcher::getInstance()->dispatch(MSG_LINES_CLEARED, &cleared);
    return lines;
}

void PlaceBoard::clearBlock(int row, int col, float delay) {
    const BoardCoord cell{row, col};
    if (!cell.isOnBoard() || !blockAt(cell)) {
        return;
    }
    // This reference keeps the block alive after its table entry is reset, until die() has been
    // called.
    const engine::RefPtr<Block> block = blockAt(cell);
    // Must be zeroed before the neighbours are visited. The 3 x 3 area includes this cell, and two
    // adjacent bombs reach each other; the zero type is what ends the recursion. With a starting
    // delay d, a bomb's neighbours go at d + kBombLinkDelay, and the neighbours of a bomb among
    // them one link later.
    grid_.setType(cell, 0);
    if (block->hasBomb()) {
        clearNeighbours(row, col, delay + ClearRules::kBombLinkDelay);
    }
    blockAt(cell) = nullptr;
    block->die(delay);
}

// The loop covers the centre as well and relies on its type being 0 already when called from
// clearBlock.
void PlaceBoard::clearNeighbours(int row, int col, float delay) {
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (grid_.typeAt({r, c}) != 0) {
                clearBlock(r, c, delay);
            }
        }
    }
}

// Sets off a blast without a bomb block of its own. Nothing zeroes the centre first, so a block
// still standing there is cleared along with its neighbours.
void PlaceBoard::triggerBomb(int row, int col, float delay) {
    clearNeighbours(row, col, delay + ClearRules::kBombLinkDelay);
}

float PlaceBoard::getClearDelay(std::span<const BoardCoord> pieceCells, BoardCoord cell) {
    return ClearRules::clearDelay(pieceCells, cell);
}

} // namespace velmora
