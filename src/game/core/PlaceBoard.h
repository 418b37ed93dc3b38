#pragma once

#include "core/Block.h"
#include "core/BoardCoord.h"
#include "core/CellGrid.h"
#include "core/Shape.h"
#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Node.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace velmora {

// The 8 x 8 playing field. Its node space has the origin at the centre of the grid; one cell is 82
// units. It keeps which cell holds which block (the colour grid alone decides occupancy), shows the
// preview of a dragged piece, takes dropped pieces, clears full rows and columns with their bombs,
// and reads and writes the board string.
class PlaceBoard : public engine::Node {
public:
    // The largest piece has nine blocks.
    static constexpr int kPreviewSpriteCount = 9;

    static engine::RefPtr<PlaceBoard> create();
    bool init() override;
    // Leaving for good (its scene is gone), the board gives its blocks back to the pool.
    void cleanup() override;

    // ---- coordinates ----
    static engine::Vec2 getPosByCoord(int row, int col);
    // Halves round away from zero; the cell may lie off the board.
    static BoardCoord getCoordByPos(float x, float y);
    // On the board and empty.
    bool isValidCoord(BoardCoord cell) const;
    static BoardCoords getRelativeCoordList(std::span<const BoardCoord> offsets, BoardCoord head);

    // ---- fit tests ----
    bool canPlace(std::span<const BoardCoord> offsets) const;
    // Whether any of the pieces fits somewhere; false for no pieces.
    bool isValidGroup(const std::vector<int>& shapeIds) const;
    // Heads at which the piece fits, row by row.
    BoardCoords getValidPlaceList(std::span<const BoardCoord> offsets) const;

    // ---- drag preview ----
    // Projection where the drop would be legal, hint where the piece fits in exactly one place,
    // and the lines it would complete in its colour. Only recomputed when the head changes cell.
    void onShapeDragging(Shape* shape);
    // The tutorial's preview: only the required head shows the projection.
    void onGuideShapeDragging(Shape* shape, BoardCoord requiredHead);
    void showProjection(std::span<const BoardCoord> coords, const std::vector<engine::RefPtr<Block>>& blocks);
    void hideProjection();
    // Pulses until hideHint; a hint already shown stays where it is.
    void showHint(std::span<const BoardCoord> coords);
    void hideHint();
    void markLineColor(std::span<const BoardCoord> coords, int type);
    void unmarkLineColor();
    void setBlocksGray(bool gray);
    // Every block of the board back to the pool, every cell empty, no preview head.
    void reset();
    // Clears the occupied cells of the 3 x 3 square around the cell, as a bomb there would.
    void triggerBomb(int row, int col, float delay);

    // ---- drop and clearing ----
    // Places the released piece when the preview showed a legal drop (MSG_LINES_CLEARED, then
    // MSG_SHAPE_PLACED), else posts MSG_PLACE_FAILED. A video bomb destroys the blocks under it.
    void onShapePlace(Shape* shape);
    // Clears the full rows, then the full columns, through the piece's cells; returns how many.
    int clearLine(std::span<const BoardCoord> pieceCells);
    // Empties the cell at once; its block dies after the delay, and a bomb takes its occupied
    // neighbours with it 0.2 s later.
    void clearBlock(int row, int col, float delay);
    static float getClearDelay(std::span<const BoardCoord> pieceCells, BoardCoord cell);

    // ---- board string ----
    std::string getSaveStr() const;
    // Adds the blocks the string describes; unreadable items leave their cells as they are.
    void loadBlocksByStr(const std::string& text);

    // ---- state ----
    int getCellType(int row, int col) const { return grid_.typeAt({row, col}); }
    Block* getCellBlock(int row, int col) const;
    const CellGrid& getGrid() const { return grid_; }
    int getBlockCount() const;
    BoardCoord getLastHeadCoord() const { return lastHeadCoord_; }
    bool isProjectionVisible() const;
    engine::Sprite* getProjectionSprite(int index) const { return projectionSprites_.at(index).get(); }
    engine::Sprite* getHintSprite(int index) const { return hintSprites_.at(index).get(); }

private:
    void buildLayout();
    BoardCoord headCoordOf(const Shape& shape) const;
    engine::Vec2 originOf(const Shape& shape) const;
    void place(Shape& shape);
    bool cellsTakeBlocks(std::span<const BoardCoord> coords, std::size_t blockCount) const;
    void placeBlocks(Shape& shape, std::span<const BoardCoord> coords);
    void dropVideoBomb(Shape& shape, std::span<const BoardCoord> coords);
    void clearNeighbours(int row, int col, float delay);
    void putBlock(BoardCoord cell, engine::RefPtr<Block> block);
    engine::RefPtr<Block>& blockAt(BoardCoord cell) { return cellBlocks_[cell.row][cell.col]; }

    CellGrid grid_;
    std::array<std::array<engine::RefPtr<Block>, kBoardSize>, kBoardSize> cellBlocks_;
    BoardCoord lastHeadCoord_{-1, -1};
    std::array<engine::RefPtr<engine::Sprite>, kPreviewSpriteCount> projectionSprites_;
    std::array<engine::RefPtr<engine::Sprite>, kPreviewSpriteCount> hintSprites_;
};

} // namespace velmora
