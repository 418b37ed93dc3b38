/*
 * Builds a rating star as an empty-star sprite with a hidden full-star child, which setSelect
 * shows or hides.
 */
#include "forms/RateStar.h"

namespace velmora {

engine::RefPtr<RateStar> RateStar::createWithSpriteFrameName(int index, std::string_view emptyFrame,
                                                             std::string_view fullFrame) {
    engine::RefPtr<RateStar> star = engine::makeRef<RateStar>();
    if (!star->initWithSpriteFrameName(emptyFrame)) {
        return nullptr;
    }
    if (engine::RefPtr<engine::Sprite> full = engine::Sprite::createWithSpriteFrameName(fullFrame)) {
        const engine::Size size = star->getContentSize();
        // A child's position counts from its parent's corner, not its centre, so half the size
        // centres it: (40, 40) in a star of 80 x 80.
        full->setPosition({size.width / 2, size.height / 2});
        full->setVisible(false);
        star->fullStar_ = full.get();
        star->addChild(full);
    }
    star->setIndex(index);
    return star;
}

void RateStar::setSelect(bool selected) {
    selected_ = selected;
    if (fullStar_) {
        fullStar_->setVisible(selected);
    }
}

} // namespace velmora
