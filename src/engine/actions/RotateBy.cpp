/*
 * Sets the rotation to the recorded start plus t times the degrees. From 30 with 90 degrees, t =
 * 0.5 gives 75; a restart reads the start rotation afresh.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return createInitialised<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    degrees_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) {
        target_->setRotation(start_ + degrees_ * t);
    }
}

} // namespace engine
