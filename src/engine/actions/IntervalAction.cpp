/*
 * Turns frame time into a share of the duration and hands it to update. Time past the end stays in
 * elapsed_, where RepeatForever reads it as leftover.
 */
#include "engine/actions/IntervalAction.h"

#include "engine/scene/FrameClock.h"

#include <cmath>

namespace engine {

bool IntervalAction::initWithDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0) {
        return false;
    }
    setDuration(duration);
    return true;
}

void IntervalAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void IntervalAction::step(float dt) {
    if (done_) {
        return;
    }
    elapsed_ += dt;
    const double duration = getDuration();
    // A zero duration ends here on its first step, so the division below never sees it.
    if (elapsed_ + kTimeEpsilon >= duration) {
        done_ = true;
        update(1.0f);
    } else {
        update(static_cast<float>(elapsed_ / duration));
    }
}

} // namespace engine
