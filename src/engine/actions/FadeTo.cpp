/*
 * Interpolates opacity in float from the value read at the start, and writes it back as a byte.
 */
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return createInitialised<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) {
        // Eased time can pass 1: fading 0 to 255 at t = 1.088 gives 277, which a byte cannot hold,
        // hence the clamp.
        const float value = std::clamp(std::round(start_ + (end_ - start_) * t), 0.0f, 255.0f);
        target_->setOpacity(static_cast<std::uint8_t>(value));
    }
}

RefPtr<FadeIn> FadeIn::create(float duration) {
    // The init inherited from FadeTo takes the fixed end value.
    return createInitialised<FadeIn>(duration, std::uint8_t{255});
}

RefPtr<FadeOut> FadeOut::create(float duration) {
    return createInitialised<FadeOut>(duration, std::uint8_t{0});
}

} // namespace engine
