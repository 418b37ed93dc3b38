/*
 * Turns a board into text and back, with an item's position in the text as the only record of its
 * cell. Reading therefore keeps an empty entry for an item it cannot use, so that later items keep
 * their index. Colours are checked on reading but written as they are.
 */
#include "core/BoardSaveFormat.h"

#include "core/BlockType.h"
#include "core/CommonUtils.h"

namespace velmora::BoardSaveFormat {

namespace {

constexpr int kStarKind = 1;
constexpr int kBombKind = 2;

std::string writeCell(const SavedCell& cell) {
    std::string item = std::to_string(cell.type);
    // An empty cell is written as a bare 0 even when its addition is set.
    if (cell.type == 0) {
        return item;
    }
    switch (cell.addition) {
    case BlockAddition::Star:
        return item + ":" + std::to_string(kStarKind);
    case BlockAddition::Bomb:
        return item + ":" + std::to_string(kBombKind);
    case BlockAddition::None:
        break;
    }
    return item;
}

std::optional<SavedCell> readCell(std::string item) {
    std::vector<std::string> fields;
    CommonUtils::split(item, ":", fields);
    // split yields at least one field even for an empty item, so front() is valid. "3:2" gives the
    // fields 3 and 2, a bomb on colour 3.
    const int type = CommonUtils::toInt(fields.front());
    if (!isBlockType(type)) {
        return std::nullopt;
    }
    SavedCell cell{type, BlockAddition::None};
    if (fields.size() == 2) {
        const int kind = CommonUtils::toInt(fields[1]);
        if (kind == kBombKind) {
            cell.addition = BlockAddition::Bomb;
        } else if (kind == kStarKind) {
            cell.addition = BlockAddition::Star;
        }
    }
    return cell;
}

} // namespace

std::string write(const SavedBoard& board) {
    std::string text;
    for (std::size_t k = 0; k < board.size(); ++k) {
        if (k > 0) {
            text += ',';
        }
        text += writeCell(board[k]);
    }
    return text;
}

std::vector<std::optional<SavedCell>> read(const std::string& text) {
    std::vector<std::optional<SavedCell>> cells;
    // Without this, split would give one empty piece and the result would hold one unusable entry
    // instead of none.
    if (text.empty()) {
        return cells;
    }
    std::string copy = text;
    std::vector<std::string> items;
    CommonUtils::split(copy, ",", items);
    const std::size_t count = std::min(items.size(), static_cast<std::size_t>(kBoardSize * kBoardSize));
    cells.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        cells.push_back(readCell(std::move(items[k])));
    }
    return cells;
}

} // namespace velmora::BoardSaveFormat
