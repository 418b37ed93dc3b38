/*
 * Deals each new group onto the tray and finds out which tray pieces still fit the board. A deal
 * draws groups through ShapeGenerator at the current score until one is accepted, hands that one
 * to the tray, then may put the mode's item on one of its blocks. The fit test is a separate call
 * that recolours the pieces and returns a report. The board and the tray are held by reference, so
 * both must outlive the dealer.
 */
#include "modes/PieceDealer.h"

#include "core/Block.h"
#include "core/PlaceBoard.h"
#include "core/RandomInt.h"
#include "core/Shape.h"
#include "core/TouchBoard.h"
#include "modes/GameBomb.h"
#include "modes/GameStar.h"

namespace velmora {
namespace {

constexpr float kClassicGrayFade = 0.4f;
constexpr float kClassicColourFade = 0.1f;
constexpr int kItemChanceRange = 100;

} // namespace

PieceDealer::Rules PieceDealer::classicRules() {
    Rules rules;
    rules.fades = {kClassicGrayFade, kClassicColourFade};
    return rules;
}

PieceDealer::Rules PieceDealer::arcadeRules() {
    Rules rules;
    rules.item.create = [] { return engine::RefPtr<engine::Node>(GameStar::create()); };
    rules.item.name = std::string(Block::kStarName);
    return rules;
}

PieceDealer::Rules PieceDealer::bombRules() {
    Rules rules = classicRules();
    rules.item.create = [] { return engine::RefPtr<engine::Node>(GameBomb::create()); };
    rules.item.name = std::string(Block::kBombName);
    return rules;
}

void PieceDealer::setShapeGray(const Shape& shape, bool gray, float duration) {
    for (const engine::RefPtr<Block>& block : shape.getBlocks()) {
        if (block) {
            block->setGray(gray, 0, duration);
        }
    }
}

PieceDealer::PieceDealer(PlaceBoard& board, TouchBoard& tray, ScoreSource score, Rules rules)
    : board_(board), tray_(tray), score_(std::move(score)), rules_(std::move(rules)) {}

int PieceDealer::getRandomShapeType() const {
    return ShapeGenerator::getRandomShapeType(currentScore());
}

bool PieceDealer::isValidType(int type, const ShapeGenerator::Group& group) const {
    return ShapeGenerator::isValidType(type, group);
}

// Groups are tested against the board before the tray gets one, so a rejected group never reaches
// it. With `tryCount` 0, a group accepted on attempt 0 adds only to `deals`, while one accepted on
// attempt 2 adds to all three counts.
void PieceDealer::dealNextGroup(int tryCount) {
    const ShapeGenerator::DealtGroup dealt =
        ShapeGenerator::dealGroup(tryCount, currentScore(), [this](const ShapeGenerator::Group& group) {
            return board_.isValidGroup(group);
        });
    ++counts_.deals;
    counts_.redealt += dealt.tryCount > tryCount ? 1 : 0;
    counts_.forced += dealt.tryCount >= ShapeGenerator::kForcedSingleTry ? 1 : 0;
    tray_.createNextGroup(dealt.group);
    // Must follow the tray's new group, because the item is put on a block of a shape fetched from
    // the tray.
    addItem();
}

// Const for the dealer, yet each call greys or recolours the non-empty tray pieces. An empty tray
// reports `anyFits` false, just as a tray where nothing fits does, so the caller has to tell the
// two apart.
PieceDealer::FitReport PieceDealer::checkShapeList() const {
    FitReport report;
    for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
        const Shape* shape = tray_.getShape(slot);
        if (!shape || shape->isEmpty()) {
            continue;
        }
        // A video bomb goes anywhere on the board, over placed blocks too.
        if (shape->isVideoBomb() || board_.canPlace(shape->getCellOffsets())) {
            setShapeGray(*shape, false, rules_.fades.toColour);
            report.anyFits = true;
        } else {
            setShapeGray(*shape, true, rules_.fades.toGray);
            // The shape type counts here, not isVideoBomb(). The check for a negative slot keeps
            // the first match: if slots 1 and 2 both qualify, 1 is reported.
            if (report.unfitVideoBombSlot < 0 && shape->getShapeType() == ShapeGenerator::kVideoBombType) {
                report.unfitVideoBombSlot = slot;
            }
        }
    }
    return report;
}

void PieceDealer::addItem() {
    const DealItem& item = rules_.item;
    // Without a factory no random number is drawn. With `skipBelow` at 33, draws 1 to 32 add
    // nothing and 33 to 100 go on, so 68 draws in 100 reach the choice of a slot.
    if (!item.create || randomInt(1, kItemChanceRange) < item.skipBelow) {
        return;
    }
    Shape* shape = tray_.getShape(randomInt(0, TouchBoard::kSlotCount - 1));
    if (!shape || shape->isEmpty()) {
        return;
    }
    const auto& blocks = shape->getBlocks();
    const engine::RefPtr<Block>& block =
        blocks[static_cast<std::size_t>(randomInt(0, static_cast<int>(blocks.size()) - 1))];
    engine::RefPtr<engine::Node> node = item.create();
    if (!block || !node) {
        return;
    }
    node->setName(item.name);
    block->addition(node);
}

} // namespace velmora
