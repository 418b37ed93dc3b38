/*
 * Builds one tickable reason from a box, a tick and a text picture. The visibility of the tick
 * sprite is the state itself: onClick() flips it and isTicked() reads it, with no separate flag to
 * keep in step.
 */
#include "forms/FeedbackItem.h"

#include "engine/draw/Sprite.h"
#include "forms/FormParts.h"

#include <string>

namespace velmora {

namespace {

constexpr engine::Vec2 kTickPosition{-200, 0};
constexpr engine::Vec2 kTextPosition{-150, 0};

} // namespace

engine::RefPtr<FeedbackItem> FeedbackItem::create(int number) {
    return engine::createInitialised<FeedbackItem>(number);
}

bool FeedbackItem::init(int number) {
    if (!engine::Node::init()) {
        return false;
    }
    setContentSize(kSize);
    addFormSprite(*this, "common_feedback_point.png", kTickPosition);
    tick_ = addFormSprite(*this, "common_feedback_selected.png", kTickPosition);
    if (tick_) {
        tick_->setVisible(false);
    }
    const std::string text = "common_feedback_" + std::to_string(number) + ".png";
    if (engine::Sprite* reason = addFormSprite(*this, text, kTextPosition)) {
        // Anchored at the left edge, so texts of different widths all start at x -150.
        reason->setAnchorPoint({0, 0.5f});
    }
    return true;
}

void FeedbackItem::onClick() {
    if (tick_) {
        tick_->setVisible(!tick_->isVisible());
    }
}

bool FeedbackItem::isTicked() const {
    return tick_ && tick_->isVisible();
}

engine::Rect FeedbackItem::getBox() const {
    const engine::Vec2 position = getPosition();
    // An item at (0, 143) gives a corner of (-275, 112) in the parent's coordinates. Scale and
    // anchor are not taken into account.
    return {position.x - kSize.width / 2, position.y - kSize.height / 2, kSize.width, kSize.height};
}

} // namespace velmora
