/*
 * Turns a bone's pose into a matrix into its parent's space and blends two poses field by field.
 */
#include "engine/skeletal/BoneTransform.h"

#include <cmath>

namespace engine {

AffineTransform BoneTransform::toAffine() const {
    // Clockwise on screen with y up is a negative mathematical angle.
    const float radians = -degreesToRadians(rotation);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * scale.x, s * scale.x, -s * scale.y, c * scale.y, position.x, position.y};
}

BoneTransform interpolate(const BoneTransform& from, const BoneTransform& to, float t) {
    // Rotation is blended as a plain number with no wrapping: from 350 to 10 at t = 0.5 gives 350
    // - 170 = 180.
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {{mix(from.position.x, to.position.x), mix(from.position.y, to.position.y)},
            {mix(from.scale.x, to.scale.x), mix(from.scale.y, to.scale.y)},
            mix(from.rotation, to.rotation),
            mix(from.opacity, to.opacity)};
}

} // namespace engine
