/*
 * Turns the tray into a string and back. Slots are separated by commas and the fields of a slot by
 * colons: shape id and colour, then, if a block carries an addition, the block index and the kind
 * of addition. "12:3:1:2,-1:-1,0:5" is shape 12 in colour 3 with a bomb on block 1, an empty slot,
 * and the one-block piece in colour 5. Reading checks each slot separately, so a bad entry does
 * not stop the others from loading.
 */
#include "core/BlockType.h"
#include "core/CommonUtils.h"
#include "core/TouchBoard.h"
#include "modes/GameBomb.h"
#include "modes/GameStar.h"

#include <string>
#include <vector>

namespace velmora {

namespace {

// Written for an empty slot so that later slots keep their place in the string. On loading, the id
// -1 fails the range check and the slot is left as it was.
constexpr const char* kEmptySlot = "-1:-1";
constexpr int kShapeIdLimit = 48;
// These numbers are written into the string, so changing one changes the meaning of strings
// already saved.
enum AdditionKind : int { ADDITION_STAR = 1, ADDITION_BOMB = 2, ADDITION_VIDEO_BOMB = 3 };

// The text is taken by value, so split works on a copy and the caller's string stays as it is.
std::vector<std::string> splitCopy(std::string text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    CommonUtils::split(text, delimiter, pieces);
    return pieces;
}

// Returns null for any kind other than star and bomb, and loadSlot then adds nothing. The video
// bomb is not made here because the Shape creates it itself.
engine::RefPtr<engine::Node> createAddition(int kind) {
    engine::RefPtr<engine::Node> addition;
    if (kind == ADDITION_STAR) {
        addition = GameStar::create();
        if (addition) {
            addition->setName(std::string(Block::kStarName));
        }
    } else if (kind == ADDITION_BOMB) {
        addition = GameBomb::create();
        if (addition) {
            addition->setName(std::string(Block::kBombName));
        }
    }
    return addition;
}

} // namespace

std::string TouchBoard::getSaveStr() const {
    std::string text;
    for (int i = 0; i < kSlotCount; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += slotSaveStr(*shapes_[i]);
    }
    return text;
}

// Only the first addition met is kept: per block in order, the video-bomb marker, then a star, then a
// bomb.
std::string TouchBoard::slotSaveStr(const Shape& shape) const {
    if (shape.isEmpty()) {
        return kEmptySlot;
    }
    const std::string piece =
        std::to_string(shape.getShapeType()) + ':' + std::to_string(shape.getBlockType());
    const auto& blocks = shape.getBlocks();
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const Block& block = *blocks[k];
        if (block.isVideoBomb()) {
            // The index is always written as 0, whichever block holds the marker; loadSlot does
            // not use the index for this kind.
            return piece + ":0:" + std::to_string(ADDITION_VIDEO_BOMB);
        }
        if (block.hasStar()) {
            return piece + ':' + std::to_string(k) + ':' + std::to_string(ADDITION_STAR);
        }
        if (block.hasBomb()) {
            return piece + ':' + std::to_string(k) + ':' + std::to_string(ADDITION_BOMB);
        }
    }
    return piece;
}

void TouchBoard::loadShapesByStr(const std::string& text) {
    if (text.empty()) {
        return;
    }
    const std::vector<std::string> items = splitCopy(text, ",");
    // Items beyond the third are ignored, and with fewer items the remaining slots are not
    // touched.
    for (std::size_t i = 0; i < items.size() && i < kSlotCount; ++i) {
        if (!items[i].empty()) {
            loadSlot(*shapes_[i], items[i]);
        }
    }
}

void TouchBoard::loadSlot(Shape& shape, const std::string& item) {
    const std::vector<std::string> fields = splitCopy(item, ":");
    if (fields.size() < 2) {
        return;
    }
    const int shapeId = CommonUtils::toInt(fields[0]);
    const int type = CommonUtils::toInt(fields[1]);
    // An unreadable piece leaves the slot as it was, without an addition to whatever it held.
    if (shapeId < 0 || shapeId >= kShapeIdLimit || !isBlockType(type)) {
        return;
    }
    shape.createNext(shapeId, type);
    // Only exactly four fields describe an addition; with any other count the piece is kept plain.
    if (fields.size() != 4) {
        return;
    }
    const int index = CommonUtils::toInt(fields[2]);
    const int kind = CommonUtils::toInt(fields[3]);
    if (kind == ADDITION_VIDEO_BOMB) {
        if (!shape.isEmpty()) {
            shape.createVideoBomb();
        }
        return;
    }
    const auto& blocks = shape.getBlocks();
    // The index comes from the text and may not fit the piece: one with three blocks accepts 0 to
    // 2.
    if (index < 0 || index >= static_cast<int>(blocks.size())) {
        return;
    }
    if (engine::RefPtr<engine::Node> addition = createAddition(kind)) {
        blocks[index]->addition(addition);
    }
}

} // namespace velmora
