#pragma once

#include "engine/base/Math.h"

namespace engine {

// A bone's pose relative to its parent bone: rotation in degrees (positive clockwise), opacity 0..255.
struct BoneTransform {
    Vec2 position;
    Vec2 scale{1, 1};
    float rotation = 0;
    float opacity = 255;
    constexpr bool operator==(const BoneTransform&) const = default;

    // Local-to-parent matrix: scale, then rotate, then translate.
    AffineTransform toAffine() const;
};

BoneTransform interpolate(const BoneTransform& from, const BoneTransform& to, float t);

} // namespace engine
