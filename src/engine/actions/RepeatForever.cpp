/*
 * Drives one interval action round after round, passing on the time by which a round overran. With
 * a duration of 1, a round at 0.9 given 0.5 more ends at 1.4, and the next round begins with 0.4.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/scene/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<RepeatForever> RepeatForever::create(const RefPtr<IntervalAction>& inner) {
    return createInitialised<RepeatForever>(inner);
}

bool RepeatForever::init(const RefPtr<IntervalAction>& inner) {
    inner_ = inner;
    return inner_ != nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    Node* const target = target_;
    float remaining = dt;
    // Bounded so that a frame never loops for long; the leftover is wrapped into one round first.
    for (int round = 0; round < 3 && target_; ++round) {
        inner_->step(remaining);
        // The inner step may stop this action, which clears target_; restarting after that would
        // revive a stopped action.
        if (!target_ || !inner_->isDone()) {
            return;
        }
        const float duration = inner_->getDuration();
        remaining = std::max(0.0f, inner_->getElapsed() - duration);
        inner_->stop();
        inner_->startWithTarget(target);
        if (duration <= kTimeEpsilon || remaining <= kTimeEpsilon) {
            return;
        }
        // Whole rounds are dropped: 2.5 left over with a duration of 1 becomes 0.5.
        remaining = std::fmod(remaining, duration);
    }
}

void RepeatForever::stop() {
    if (inner_->getTarget()) {
        inner_->stop();
    }
    Action::stop();
}

} // namespace engine
