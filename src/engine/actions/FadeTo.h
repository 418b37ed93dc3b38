#pragma once

#include "engine/actions/IntervalAction.h"

#include <cstdint>

namespace engine {

// Changes the target's opacity from its value at the start to `opacity`.
class FadeTo : public IntervalAction {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 255;
    float end_ = 255;
};

// Fade to full opacity.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
};

// Fade to full transparency.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
};

} // namespace engine
