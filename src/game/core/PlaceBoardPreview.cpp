// The live preview of a dragged piece: projection, single-fit hint and line colours.
#include "core/PlaceBoard.h"
#include "engine/actions/Actions.h"
#include "shell/JniUtils.h"
#include "shell/UserData.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace velmora {

namespace {

// Length of one fade; a full pulse is a fade in and a fade out, 1.2 s together.
constexpr float kHintPulseTime = 0.6f;
constexpr int kLineVibration = 13; // ms
constexpr float kGrayDuration = 0.7f;
constexpr float kUngrayStepDelay = 0.02f;

// Both ends, 0 and 1, can occur.
float randomFraction() {
    return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
}

} // namespace

// Goes through world space, so it works whichever node the shape currently hangs under.
engine::Vec2 PlaceBoard::originOf(const Shape& shape) const {
    return convertToNodeSpace(shape.convertToWorldSpace({0, 0}));
}

// The previews and place() both find the head cell here, so a drop is judged by the same rule as
// the projection the player saw.
BoardCoord PlaceBoard::headCoordOf(const Shape& shape) const {
    const engine::Vec2 head = originOf(shape) + shape.getShapeData().headPos;
    return getCoordByPos(head.x, head.y);
}

// The full update runs when the head enters another cell, not on every drag event. A video bomb
// gets a projection but neither a hint nor line colours, since it does not fill cells.
void PlaceBoard::onShapeDragging(Shape* shape) {
    if (!shape) {
        return;
    }
    const BoardCoord head = headCoordOf(*shape);
    if (head == lastHeadCoord_) {
        return;
    }
    lastHeadCoord_ = head;
    const BoardCoords offsets = shape->getCellOffsets();
    const BoardCoords coords = getRelativeCoordList(offsets, head);
    const bool videoBomb = shape->isVideoBomb();
    if (!videoBomb) {
        const BoardCoords heads = getValidPlaceList(offsets);
        // The hint appears when exactly one head cell on the board still takes the piece; with two
        // or more the choice is left open, and with none there is nothing to show.
        if (heads.size() == 1) {
            showHint(getRelativeCoordList(offsets, heads.front()));
        }
    }
    // showProjection switches on the sprites it needs but leaves the rest as they are, so the old
    // projection is cleared first.
    hideProjection();
    showProjection(coords, shape->getBlocks());
    if (!videoBomb) {
        // Colours marked for the previous head cell have to be undone before new lines are marked,
        // or both sets would stay coloured.
        unmarkLineColor();
        markLineColor(coords, shape->getBlockType());
    }
}

// The projection shows at requiredHead and is hidden at other cells. As place() refuses a drop
// without a visible projection, this also limits where the guided piece can land.
void PlaceBoard::onGuideShapeDragging(Shape* shape, BoardCoord requiredHead) {
    if (!shape) {
        return;
    }
    const BoardCoord head = headCoordOf(*shape);
    if (head == lastHeadCoord_) {
        return;
    }
    lastHeadCoord_ = head;
    if (head == requiredHead) {
        const BoardCoords coords = getRelativeCoordList(shape->getCellOffsets(), head);
        showProjection(coords, shape->getBlocks());
        markLineColor(coords, shape->getBlockType());
    } else {
        hideProjection();
        unmarkLineColor();
    }
}

void PlaceBoard::showProjection(std::span<const BoardCoord> coords,
                                const std::vector<engine::RefPtr<Block>>& blocks) {
    // The sprite array is fixed in size, so blocks beyond kPreviewSpriteCount get no projection
    // and are not checked here.
    const std::size_t count =
        std::min({blocks.size(), coords.size(), static_cast<std::size_t>(kPreviewSpriteCount)});
    for (std::size_t k = 0; k < count; ++k) {
        const Block& block = *blocks[k];
        // A video bomb may lie over occupied cells, an ordinary piece only over empty ones.
        const bool fits = block.isVideoBomb() ? coords[k].isOnBoard() : isValidCoord(coords[k]);
        // All or nothing: one cell that does not fit also hides the sprites already shown in this
        // loop, because place() takes any visible projection as a legal drop.
        if (!fits) {
            hideProjection();
            return;
        }
        engine::Sprite& sprite = *projectionSprites_[k];
        // Without a frame the sprite keeps the picture it had before.
        if (engine::SpriteFrame* frame = block.getBlockSprite()) {
            sprite.setSpriteFrame(frame);
        }
        sprite.setPosition(getPosByCoord(coords[k].row, coords[k].col));
        sprite.setVisible(true);
    }
}

void PlaceBoard::hideProjection() {
    for (const auto& sprite : projectionSprites_) {
        sprite->setVisible(false);
    }
}

void PlaceBoard::showHint(std::span<const BoardCoord> coords) {
    // The first sprite stands for the whole hint. While it is visible the call does nothing, so
    // dragging over further cells does not restart the pulse.
    if (hintSprites_[0]->isVisible() || coords.empty()) {
        return;
    }
    const std::size_t count = std::min(coords.size(), static_cast<std::size_t>(kPreviewSpriteCount));
    for (std::size_t k = 0; k < count; ++k) {
        engine::Sprite& sprite = *hintSprites_[k];
        sprite.setPosition(getPosByCoord(coords[k].row, coords[k].col));
        sprite.setVisible(true);
        sprite.stopAllActions();
        // Starts from transparent so that the first fade in does not begin with a flash.
        sprite.setOpacity(0);
        sprite.runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(kHintPulseTime), engine::FadeOut::create(kHintPulseTime))));
    }
}

void PlaceBoard::hideHint() {
    for (const auto& sprite : hintSprites_) {
        // The pulse repeats forever and would go on running on the hidden sprite if it were not
        // stopped.
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
}

// Recolours the lines that the piece would complete if dropped here. Only the blocks change; grid_
// keeps the true types, which is what lets unmarkLineColor restore them.
void PlaceBoard::markLineColor(std::span<const BoardCoord> coords, int type) {
    // Each cell must be free, otherwise a cell that is already occupied would be counted twice in
    // the sums below.
    if (!std::all_of(coords.begin(), coords.end(), [this](BoardCoord cell) { return isValidCoord(cell); })) {
        return;
    }
    std::map<int, int> pieceCellsInRow;
    std::map<int, int> pieceCellsInColumn;
    for (const BoardCoord& cell : coords) {
        ++pieceCellsInRow[cell.row];
        ++pieceCellsInColumn[cell.col];
    }
    bool marked = false;
    for (const auto& [row, count] : pieceCellsInRow) {
        // A row is completed when its blocks and the piece's cells in it add up to the board size:
        // with kBoardSize - 3 blocks standing, three piece cells in that row mark it, and two do
        // not.
        if (grid_.occupiedInRow(row) + count == kBoardSize) {
            marked = true;
            for (int col = 0; col < kBoardSize; ++col) {
                if (Block* block = getCellBlock(row, col)) {
                    block->setType(type);
                }
            }
        }
    }
    for (const auto& [col, count] : pieceCellsInColumn) {
        if (grid_.occupiedInColumn(col) + count == kBoardSize) {
            marked = true;
            for (int row = 0; row < kBoardSize; ++row) {
                if (Block* block = getCellBlock(row, col)) {
                    block->setType(type);
                }
            }
        }
    }
    // One short buzz per marking, however many rows and columns were marked.
    if (marked && UserData::getInstance()->isVibrateOn()) {
        JniUtils::vibrate(kLineVibration);
    }
}

// Resets every block on the board from grid_, so no record of the marked lines is needed. It is
// harmless when nothing was marked.
void PlaceBoard::unmarkLineColor() {
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            if (Block* block = getCellBlock(row, col)) {
                block->setType(grid_.typeAt({row, col}));
            }
        }
    }
}

// Greying gives each block its own random value between 0 and 1, so the blocks do not change in
// step. Ungreying uses row + col, which runs as a wave from cell (0, 0): the block at row 3,
// column 4 gets 7 * 0.02 = 0.14, the same as its whole diagonal.
void PlaceBoard::setBlocksGray(bool gray) {
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            Block* block = getCellBlock(row, col);
            if (!block) {
                continue;
            }
            if (gray) {
                block->setGray(true, randomFraction(), kGrayDuration);
            } else {
                block->setGray(false, static_cast<float>(row + col) * kUngrayStepDelay, 0);
            }
        }
    }
}

} // namespace velmora
