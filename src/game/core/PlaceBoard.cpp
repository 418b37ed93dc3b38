/*
 * Builds the board's nodes, answers fit questions and turns the board into a string and back. A
 * block on the board is recorded twice, as a colour in grid_ and as a reference in cellBlocks_.
 * putBlock sets both and reset empties both; they must stay in step, because fit tests read the
 * colours while saving also asks the blocks for their additions. init has to run before the
 * preview is queried, since it fills the sprite arrays.
 */
#include "core/PlaceBoard.h"

#include "core/BlockPool.h"
#include "core/BoardGeometry.h"
#include "core/BoardSaveFormat.h"
#include "core/ClearRules.h"
#include "core/FrameSprites.h"
#include "core/ShapeCells.h"
#include "core/ShapeConfig.h"
#include "engine/draw/NineSliceSprite.h"
#include "modes/GameBomb.h"
#include "modes/GameStar.h"

namespace velmora {

static_assert(kCellSize == ShapeData::kCellSize, "pieces and board share one cell size");

namespace {

constexpr std::uint8_t kProjectionOpacity = 125;
constexpr int kProjectionZOrder = 1;

// Missing art leaves a preview sprite without a picture: it still counts as shown or hidden, which
// is what decides whether a drop is legal.
engine::RefPtr<engine::Sprite> previewSprite(const char* frameName) {
    engine::RefPtr<engine::Sprite> sprite = FrameSprites::create(frameName);
    if (!sprite) {
        sprite = engine::Sprite::create();
    }
    // Starts hidden because visibility carries meaning: a sprite left visible here would make
    // isProjectionVisible report a preview before any drag.
    sprite->setVisible(false);
    return sprite;
}

} // namespace

engine::RefPtr<PlaceBoard> PlaceBoard::create() {
    return engine::createInitialised<PlaceBoard>();
}

bool PlaceBoard::init() {
    buildLayout();
    return true;
}

void PlaceBoard::buildLayout() {
    if (engine::SpriteFrame* frame = FrameSprites::find("game_center_bg.png")) {
        engine::RefPtr<engine::NineSliceSprite> background =
            engine::NineSliceSprite::createWithSpriteFrame(frame, engine::Rect(0.4f, 0.4f, 0.1f, 0.1f));
        // The grid itself is 8 * 82 = 656 units wide, so the background is 64 units larger in each
        // direction.
        background->setContentSize({720, 720});
        background->setPosition(0, 2);
        addChild(background);
    }
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            if (engine::RefPtr<engine::Sprite> cell = FrameSprites::create("game_block_bg.png")) {
                cell->setPosition(getPosByCoord(row, col));
                addChild(cell);
            }
        }
    }
    // Every slot gets a sprite, with or without art, which lets isProjectionVisible dereference
    // them without a null test.
    for (int k = 0; k < kPreviewSpriteCount; ++k) {
        projectionSprites_[k] = previewSprite("game_block_1.png");
        projectionSprites_[k]->setOpacity(kProjectionOpacity);
        addChild(projectionSprites_[k], kProjectionZOrder);
        hintSprites_[k] = previewSprite("game_block_hint.png");
        addChild(hintSprites_[k]);
    }
}

// ---- coordinates ----

engine::Vec2 PlaceBoard::getPosByCoord(int row, int col) {
    return BoardGeometry::cellCentre(row, col);
}

BoardCoord PlaceBoard::getCoordByPos(float x, float y) {
    return BoardGeometry::cellAt({x, y});
}

bool PlaceBoard::isValidCoord(BoardCoord cell) const {
    return grid_.isFree(cell);
}

BoardCoords PlaceBoard::getRelativeCoordList(std::span<const BoardCoord> offsets, BoardCoord head) {
    return BoardGeometry::relativeCoords(offsets, head);
}

// ---- fit tests ----

bool PlaceBoard::canPlace(std::span<const BoardCoord> offsets) const {
    return grid_.canPlace(offsets);
}

// Each piece is tested alone against the present grid, so true does not mean that all of them
// would fit together. The search stops at the first that fits.
bool PlaceBoard::isValidGroup(const std::vector<int>& shapeIds) const {
    ShapeData data;
    for (int id : shapeIds) {
        ShapeConfig::getInstance()->getShapeData(id, &data);
        if (grid_.canPlace(toBoardOffsets(data.coords))) {
            return true;
        }
    }
    return false;
}

BoardCoords PlaceBoard::getValidPlaceList(std::span<const BoardCoord> offsets) const {
    return grid_.validHeads(offsets);
}

// ---- board string ----

std::string PlaceBoard::getSaveStr() const {
    SavedBoard saved{};
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            // Row-major index: cell (2, 3) goes to 2 * 8 + 3 = 19, which loadBlocksByStr turns
            // back with 19 / 8 = 2 and 19 % 8 = 3.
            SavedCell& cell = saved[row * kBoardSize + col];
            cell.type = grid_.typeAt({row, col});
            if (const Block* block = getCellBlock(row, col)) {
                // An item has room for one addition, so the star wins if a block reports both.
                cell.addition = block->hasStar()   ? BlockAddition::Star
                                : block->hasBomb() ? BlockAddition::Bomb
                                                   : BlockAddition::None;
            }
        }
    }
    return BoardSaveFormat::write(saved);
}

// Works on top of what the board holds: an item "0" gives no entry either, so it does not empty a
// taken cell. Call reset first when the board should match the string exactly.
void PlaceBoard::loadBlocksByStr(const std::string& text) {
    const auto cells = BoardSaveFormat::read(text);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (!cells[k]) {
            continue;
        }
        engine::RefPtr<Block> block = BlockPool::getInstance()->get(cells[k]->type);
        // Without a block from the pool the cell keeps its present state, and loading goes on with
        // the next item.
        if (!block) {
            continue;
        }
        if (cells[k]->addition == BlockAddition::Bomb) {
            if (engine::RefPtr<GameBomb> bomb = GameBomb::create()) {
                bomb->setName(std::string(Block::kBombName));
                block->addition(bomb);
            }
        } else if (cells[k]->addition == BlockAddition::Star) {
            if (engine::RefPtr<GameStar> star = GameStar::create()) {
                star->setName(std::string(Block::kStarName));
                block->addition(star);
            }
        }
        // k counts skipped entries too, so it is still the cell's place in the string.
        const int index = static_cast<int>(k);
        putBlock({index / kBoardSize, index % kBoardSize}, std::move(block));
    }
}

// Needs a cell on the board and a non-null block, as neither blockAt nor the calls below check for
// them.
void PlaceBoard::putBlock(BoardCoord cell, engine::RefPtr<Block> block) {
    // A cell read twice (a board loaded without a reset) must not strand the block it held.
    if (engine::RefPtr<Block> previous = blockAt(cell)) {
        previous->forceDie();
    }
    block->setPosition(getPosByCoord(cell.row, cell.col));
    addChild(block);
    // The colour must be read before the next line moves the block away and leaves the pointer
    // null.
    grid_.setType(cell, block->getBlockType());
    blockAt(cell) = std::move(block);
}

// ---- state ----

Block* PlaceBoard::getCellBlock(int row, int col) const {
    const BoardCoord cell{row, col};
    return cell.isOnBoard() ? cellBlocks_[row][col].get() : nullptr;
}

// Counts references held by cells, so a block that is still a child of the board but has lost its
// cell is not included.
int PlaceBoard::getBlockCount() const {
    int count = 0;
    for (const auto& row : cellBlocks_) {
        for (const auto& block : row) {
            count += block ? 1 : 0;
        }
    }
    return count;
}

bool PlaceBoard::isProjectionVisible() const {
    for (const auto& sprite : projectionSprites_) {
        if (sprite->isVisible()) {
            return true;
        }
    }
    return false;
}

void PlaceBoard::cleanup() {
    // With the pool gone the application is ending, and the blocks simply go with the board.
    if (BlockPool::getInstanceIfExists()) {
        reset();
    }
    Node::cleanup();
}

// Walks the child nodes rather than cellBlocks_, because a block can outlive its cell. Background
// and preview sprites fail the cast and stay, and the preview sprites keep their visibility.
void PlaceBoard::reset() {
    // Blocks still fading out of a clear belong to the board too; none may report later.
    const std::vector<engine::RefPtr<engine::Node>> children = getChildren();
    for (const auto& child : children) {
        if (auto* block = dynamic_cast<Block*>(child.get())) {
            block->forceDie();
        }
    }
    // Colours and references are emptied together; a colour left behind would block its cell with
    // no block in it.
    grid_.clear();
    for (auto& row : cellBlocks_) {
        row.fill(nullptr);
    }
    // (-1, -1) is off the board, so it equals no real cell.
    lastHeadCoord_ = {-1, -1};
}

} // namespace velmora
