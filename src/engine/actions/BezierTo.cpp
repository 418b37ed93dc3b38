/*
 * Evaluates a cubic curve in Bernstein form, from a start point read off the node at each start.
 */
#include "engine/actions/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<BezierTo> BezierTo::create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return createInitialised<BezierTo>(duration, control1, control2, end);
}

bool BezierTo::init(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    control1_ = control1;
    control2_ = control2;
    end_ = end;
    return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (!target_) {
        return;
    }
    // Sets the end point exactly, with no rounding left from the sum below.
    if (t == 1.0f) {
        target_->setPosition(end_);
        return;
    }
    const float u = 1 - t;
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    target_->setPosition(start_ * (u * u * u) + control1_ * (3 * u * u * t) + control2_ * (3 * u * t * t) +
                         end_ * (t * t * t));
}

} // namespace engine
