#pragma once

#include "engine/base/Math.h"

namespace engine {

// One live particle. `origin` is where the emitter stood when it was born, in the emitter's
// simulation space; `offset` is its position relative to that point.
struct Particle {
    Vec2 origin;
    Vec2 offset;
    Color4F color;
    Color4F colorDelta;
    float size = 0;
    float sizeDelta = 0;
    float rotation = 0;
    float rotationDelta = 0;
    float timeToLive = 0;

    // Gravity mode.
    Vec2 velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;
    // Radius mode (angle in radians).
    float angle = 0;
    float angularSpeed = 0;
    float radius = 0;
    float radiusDelta = 0;

    Vec2 position() const { return origin + offset; }
};

} // namespace engine
