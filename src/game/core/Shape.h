#pragma once

#include "core/Block.h"
#include "core/BlockType.h"
#include "core/BoardCoord.h"
#include "core/ShapeData.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <vector>

namespace velmora {

// One piece in a tray slot: a catalogue entry realised as blocks of one colour around the shape's
// origin. A tray slot keeps its shape for the whole game and refills it in place. Block k stands on
// cell k of the entry's cells; the blocks are children of the shape, and whoever empties the shape
// either returns them to the pool or hands them to the board.
class Shape : public engine::Node {
public:
    static engine::RefPtr<Shape> create();

    // Builds piece `shapeId` in colour `type` from pooled blocks (an unknown id gives the one-block
    // piece). Blocks the shape still held go back to the pool first.
    void createNext(int shapeId, int type);
    // Has blocks, is not turning, and meets a video-bomb block before any grey one.
    bool isSelectable() const;
    // Forgets the piece after its blocks have moved to the board; the id is kept.
    void clearData();
    // Returns every block to the pool, forgets the piece, stops turning.
    void forceClear();

    // Starts a quarter turn clockwise; ignored while one runs.
    void rotateOnce();
    // Ends the turn: the shape becomes its turned form, with the same blocks on the new cells.
    void afterRotate(engine::Node* target);
    static std::vector<int> getRotateTypeList(int shapeId);

    // While the piece is held, a soft shadow with a light rim lies under every block, so that it
    // stands out over placed blocks; put down, the piece shows its blocks alone.
    void setLifted(bool lifted);
    bool isLifted() const { return liftShadow_ && liftShadow_->isVisible(); }

    // Puts the video-bomb marker on every block (nothing when its picture is not loaded).
    void createVideoBomb();
    bool isVideoBomb() const;

    int getShapeType() const { return shapeType_; }
    int getRowCount() const { return rowCount_; }
    bool isRotating() const { return isRotating_; }
    BlockType getBlockType() const { return blockType_; }
    const ShapeData& getShapeData() const { return shapeData_; }
    // The piece's cells as board offsets from its head, in block order.
    BoardCoords getCellOffsets() const;
    // Kept alive while listed; they belong to the shape's or the board's node tree.
    const std::vector<engine::RefPtr<Block>>& getBlocks() const { return blocks_; }
    bool isEmpty() const { return blocks_.empty(); }

private:
    void returnBlocksToPool();
    void layOutBlocks();

    int shapeType_ = 0;
    int rowCount_ = 0;
    bool isRotating_ = false;
    BlockType blockType_ = BLOCK_TYPE_FIRST;
    ShapeData shapeData_;
    std::vector<engine::RefPtr<Block>> blocks_;
    // Made on the first lift: one shadow sprite a block, under all the blocks.
    engine::RefPtr<engine::Node> liftShadow_;
};

} // namespace velmora
