/*
 * Fills a piece with pooled blocks, turns it, dresses it up and empties it again. The catalogue
 * entry in shapeData_ says where each block stands, and the order of blocks_ must match the order
 * of its cells, since the board pairs them by index. A turn is first animated on the whole node
 * and then made real: the blocks are renumbered, the next entry is loaded and the blocks are laid
 * out on it. A piece is emptied either by returning its blocks to the pool or by dropping the
 * references after the board has taken them.
 */
#include "core/Shape.h"

#include "core/BlockPool.h"
#include "core/FrameSprites.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "core/ShapeCells.h"
#include "core/ShapeConfig.h"
#include "core/ShapeTurns.h"
#include "engine/actions/Actions.h"
#include "shell/SoundEffect.h"

#include <set>

namespace velmora {

namespace {

constexpr float kTurnTime = 0.1f;
constexpr float kMarkerBlinkTime = 0.6f;
constexpr std::uint8_t kMarkerMaskOpacity = 200;
constexpr const char* kMarkerFrame = "game_power_bg.png";
constexpr const char* kMarkerMaskFrame = "game_power_mask.png";
constexpr const char* kLiftShadowFrame = "game_block_lift.png";
constexpr int kLiftShadowZOrder = -1;

} // namespace

engine::RefPtr<Shape> Shape::create() {
    return engine::createInitialised<Shape>();
}

void Shape::createNext(int shapeId, int type) {
    returnBlocksToPool();
    shapeType_ = shapeId;
    // A type outside the block colours falls back to the first colour instead of reaching the
    // pool.
    blockType_ = isBlockType(type) ? static_cast<BlockType>(type) : BLOCK_TYPE_FIRST;
    ShapeConfig::getInstance()->getShapeData(shapeId, &shapeData_);
    BlockPool& pool = *BlockPool::getInstance();
    std::set<float> rows;
    for (const ShapeCell& cell : shapeData_.coords) {
        engine::RefPtr<Block> block = pool.get(blockType_);
        if (!block) {
            continue;
        }
        block->setPosition(shapeData_.positionOf(cell));
        addChild(block);
        blocks_.push_back(std::move(block));
        rows.insert(cell.row);
    }
    // Counts distinct row values, not cells: (0, 0), (0, 1) and (1, 0) give 2.
    rowCount_ = static_cast<int>(rows.size());
}

bool Shape::isSelectable() const {
    if (blocks_.empty() || isRotating_) {
        return false;
    }
    for (const auto& block : blocks_) {
        if (block->isVideoBomb()) {
            return true;
        }
        if (block->isGray()) {
            return false;
        }
    }
    return true;
}

void Shape::setLifted(bool lifted) {
    // A missing shadow picture is treated like putting the piece down, so the loops below can rely
    // on the frame being there.
    if (!lifted || !FrameSprites::find(kLiftShadowFrame)) {
        if (liftShadow_) {
            liftShadow_->setVisible(false);
        }
        return;
    }
    if (!liftShadow_) {
        liftShadow_ = engine::Node::create();
        addChild(liftShadow_, kLiftShadowZOrder);
    }
    // A reference to the live child list, so its size grows with each addChild and ends the loop.
    const auto& shadows = liftShadow_->getChildren();
    while (shadows.size() < blocks_.size()) {
        liftShadow_->addChild(FrameSprites::create(kLiftShadowFrame));
    }
    // Shadows are kept for later pieces. If an earlier piece left five and this one has three
    // blocks, the first three are placed and shown and the other two hidden.
    for (std::size_t k = 0; k < shadows.size(); ++k) {
        shadows[k]->setVisible(k < blocks_.size());
        if (k < blocks_.size()) {
            shadows[k]->setPosition(blocks_[k]->getPosition());
        }
    }
    liftShadow_->setVisible(true);
}

// Drops the shape's references without killing or detaching the blocks, so it suits a piece whose
// blocks the board has already taken over. To discard a piece that still owns its blocks, use
// forceClear.
void Shape::clearData() {
    setLifted(false);
    isRotating_ = false;
    shapeData_ = ShapeData{};
    blocks_.clear();
    rowCount_ = 0;
}

void Shape::forceClear() {
    returnBlocksToPool();
    clearData();
    // Also cancels a turn in progress, so its closing afterRotate call does not run on the emptied
    // shape. The rotation reset then removes the part already turned.
    stopAllActions();
    setRotation(0);
}

void Shape::returnBlocksToPool() {
    // The list is moved out before any block dies, so the shape already counts as empty and the
    // loop runs over a list that nothing else can change.
    const auto blocks = std::move(blocks_);
    blocks_.clear();
    for (const auto& block : blocks) {
        block->forceDie();
    }
}

// Turns the node as a whole; the blocks keep their places inside it until afterRotate swaps in the
// turned layout. The flag blocks a second turn and makes the piece unselectable meanwhile.
void Shape::rotateOnce() {
    if (isRotating_) {
        return;
    }
    isRotating_ = true;
    stopAllActions();
    runAction(engine::Sequence::create(engine::RotateBy::create(kTurnTime, 90),
                                       engine::CallFunc::create([this] { afterRotate(this); })));
}

void Shape::afterRotate(engine::Node* /*target*/) {
    playSoundEffect("Audio/dropBack.ogg");
    isRotating_ = false;
    // The node goes back to 0 degrees because the turned layout itself now shows the turn; keeping
    // the 90 degrees would turn the piece twice. This comes before the early return, so a shape
    // without a successor ends upright too.
    setRotation(0);
    const std::optional<int> next = ShapeTurns::successor(shapeType_);
    if (!next) {
        return;
    }
    // Must be asked with the old id, before shapeType_ changes. Entry i names the old block that
    // becomes block i: an order of 3, 0, 1, 2 puts the last block first.
    const auto order = ShapeTurns::blockOrderAfterTurn(shapeType_, blocks_.size());
    std::vector<engine::RefPtr<Block>> renumbered;
    renumbered.reserve(blocks_.size());
    for (std::size_t index : order) {
        renumbered.push_back(blocks_[index]);
    }
    blocks_ = std::move(renumbered);
    shapeType_ = *next;
    ShapeConfig::getInstance()->getShapeData(shapeType_, &shapeData_);
    layOutBlocks();
    // Sent last, so receivers find the new id, cells, positions and row count in place.
    MessageDispatcher::getInstance()->dispatch(MSG_SHAPE_ROTATED, this);
}

// Moves the existing blocks onto the current cells, pairing them by index and stopping at the
// shorter list. The row count is taken anew because a quarter turn swaps rows and columns: a flat
// bar of three goes from 1 to 3.
void Shape::layOutBlocks() {
    std::set<float> rows;
    const std::size_t count = std::min(blocks_.size(), shapeData_.coords.size());
    for (std::size_t k = 0; k < count; ++k) {
        const ShapeCell& cell = shapeData_.coords[k];
        blocks_[k]->setPosition(shapeData_.positionOf(cell));
        rows.insert(cell.row);
    }
    rowCount_ = static_cast<int>(rows.size());
}

std::vector<int> Shape::getRotateTypeList(int shapeId) {
    return ShapeTurns::rotateTypeList(shapeId);
}

void Shape::createVideoBomb() {
    if (!FrameSprites::find(kMarkerFrame)) {
        return;
    }
    for (const auto& block : blocks_) {
        engine::RefPtr<engine::Sprite> marker = FrameSprites::create(kMarkerFrame);
        marker->setName(std::string(Block::kVideoBombName));
        // The mask is optional; without its picture the marker is still attached, just without
        // blinking.
        if (engine::RefPtr<engine::Sprite> mask = FrameSprites::create(kMarkerMaskFrame)) {
            mask->setPosition(39, 39);
            mask->setOpacity(kMarkerMaskOpacity);
            mask->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeTo::create(kMarkerBlinkTime, 0),
                                         engine::FadeTo::create(kMarkerBlinkTime, kMarkerMaskOpacity))));
            marker->addChild(mask);
        }
        block->addition(marker);
    }
}

// Read from the blocks rather than kept as a flag, so an emptied shape is no longer a video bomb.
bool Shape::isVideoBomb() const {
    for (const auto& block : blocks_) {
        if (block->isVideoBomb()) {
            return true;
        }
    }
    return false;
}

BoardCoords Shape::getCellOffsets() const {
    return toBoardOffsets(shapeData_.coords);
}

} // namespace velmora
