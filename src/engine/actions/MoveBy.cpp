/*
 * Places the target at its recorded start plus t times the delta. With delta (10, 0), t = 0.5 adds
 * 5 to the starting x, whatever earlier frames set.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return createInitialised<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) {
        target_->setPosition(start_ + delta_ * t);
    }
}

} // namespace engine
