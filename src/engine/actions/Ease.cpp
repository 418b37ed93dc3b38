/*
 * Wraps an inner action: start and stop are passed on to it, and update hands it the time bent by
 * ease().
 */
#include "engine/actions/Ease.h"

#include "engine/base/Math.h"

#include <cmath>

namespace engine {

bool ActionEase::init(const RefPtr<IntervalAction>& inner) {
    inner_ = inner;
    // A null inner action fails here before its duration is read.
    return inner_ && initWithDuration(inner_->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

void ActionEase::stop() {
    if (inner_->getTarget()) {
        inner_->stop();
    }
    IntervalAction::stop();
}

RefPtr<EaseBackOut> EaseBackOut::create(const RefPtr<IntervalAction>& inner) {
    return createInitialised<EaseBackOut>(inner);
}

float EaseBackOut::curve(float t) {
    if (t >= 1.0f) {
        return 1.0f;
    }
    constexpr float overshoot = 1.70158f;
    const float u = t - 1.0f;
    // At t = 0.5, u is -0.5 and the result about 1.088, past the end; at t = 0 it is 0.
    return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
}

RefPtr<EaseSineIn> EaseSineIn::create(const RefPtr<IntervalAction>& inner) {
    return createInitialised<EaseSineIn>(inner);
}

float EaseSineIn::curve(float t) {
    // The cosine of a rounded π/2 need not be exactly 0, so the end is returned directly.
    if (t >= 1.0f) {
        return 1.0f;
    }
    return 1.0f - std::cos(t * kPi / 2.0f);
}

} // namespace engine
