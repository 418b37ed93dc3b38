/*
 * Blends from the position recorded at the start to a fixed end point. At t = 1 it uses the end
 * point itself, so rounding cannot leave the target slightly off.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return createInitialised<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, Vec2 position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) {
        target_->setPosition(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
    }
}

} // namespace engine
