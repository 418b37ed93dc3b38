/*
 * Moves a node to a random offset from its starting place on each update. startWithTarget()
 * records that place, update() measures every offset from it so that the jiggles do not add up,
 * and stop() restores it.
 */
#include "effects/Shake.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velmora {

namespace {

static_assert(RAND_MAX == 2147483647, "the shake scales rand() by 2^-31");

// rand() · 2⁻³¹, rounded down to the precision of a float so that it stays below 1.
float uniformFromRand() {
    // Dropping 7 of the 31 bits leaves 24, which a float holds exactly; converting all 31 could
    // round up to 1.
    return static_cast<float>(std::rand() >> 7) * 0x1p-24f;
}

// With strength 10, a draw of 0.75 and t 0.5 this gives (15 - 10) * 0.5 = 2.5.
float jiggle(float strength, float t) {
    return (2.0f * uniformFromRand() * strength - strength) * t;
}

} // namespace

engine::RefPtr<Shake> Shake::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

engine::RefPtr<Shake> Shake::createWithStrength(float duration, float strengthX, float strengthY) {
    auto shake = engine::makeRef<Shake>();
    return shake->initWithDuration(duration, strengthX, strengthY) ? shake : nullptr;
}

bool Shake::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!IntervalAction::initWithDuration(duration)) {
        return false;
    }
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    return true;
}

void Shake::startWithTarget(engine::Node* target) {
    IntervalAction::startWithTarget(target);
    startPos_ = target->getPosition();
}

void Shake::update(float t) {
    if (t > 0.9f) {
        // Eased time may overshoot 1; the amplitude is then simply gone.
        const float fade = std::sqrt(std::max(0.0f, 1.0f - t) * 10.0f);
        // The factor applies to what earlier updates left: updates at 0.95 and 0.975 multiply by
        // about 0.71 and then 0.5, leaving 0.35.
        strengthX_ *= fade;
        strengthY_ *= fade;
    }
    const float dx = jiggle(strengthX_, t);
    const float dy = jiggle(strengthY_, t);
    if (target_) {
        target_->setPosition(startPos_ + engine::Vec2(dx, dy));
    }
}

void Shake::stop() {
    if (target_) {
        target_->setPosition(startPos_);
    }
    IntervalAction::stop();
}

} // namespace velmora
