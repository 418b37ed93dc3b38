#pragma once

#include "engine/base/Math.h"
#include "engine/draw/PropertyList.h"

#include <optional>
#include <string>

namespace engine {

enum class EmitterMode { Gravity, Radius };

// Source and destination factors as the usual GL enum numbers (GL_ONE = 1, GL_SRC_ALPHA = 0x302, ...).
struct ParticleBlend {
    int source = 0x302;
    int destination = 0x303;
    constexpr bool operator==(const ParticleBlend&) const = default;
};

// One emitter's definition, as read from a particle property list. Angles in degrees
// (0 = +x, counter-clockwise, y up), times in seconds, lengths in design units. Every
// "...Variance" is the half-width of a uniform spread around its base value.
struct ParticleDefinition {
    static constexpr float kEndless = -1.0f;
    static constexpr float kSameAsStart = -1.0f;

    int maxParticles = 0;
    float duration = kEndless;
    float lifespan = 0;
    float lifespanVariance = 0;
    float angle = 0;
    float angleVariance = 0;

    EmitterMode mode = EmitterMode::Gravity;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0;
    float speedVariance = 0;
    float radialAcceleration = 0;
    float radialAccelerationVariance = 0;
    float tangentialAcceleration = 0;
    float tangentialAccelerationVariance = 0;
    // Radius mode: particles spiral from the start radius to the end radius.
    float maxRadius = 0;
    float maxRadiusVariance = 0;
    float minRadius = 0;
    float minRadiusVariance = 0;
    float rotatePerSecond = 0;
    float rotatePerSecondVariance = 0;

    float startSize = 0;
    float startSizeVariance = 0;
    float finishSize = kSameAsStart;
    float finishSizeVariance = 0;
    float rotationStart = 0;
    float rotationStartVariance = 0;
    float rotationEnd = 0;
    float rotationEndVariance = 0;

    Color4F startColor;
    Color4F startColorVariance{0, 0, 0, 0};
    Color4F finishColor;
    Color4F finishColorVariance{0, 0, 0, 0};

    Vec2 sourcePositionVariance;
    ParticleBlend blend;

    std::string textureFileName;
    // Base64 of a PNG, optionally gzip- or zlib-compressed; empty when the file has none.
    std::string textureImageData;

    // Particles per second that keep a full system at steady state.
    float emissionRate() const { return lifespan > 0 ? static_cast<float>(maxParticles) / lifespan : 0.0f; }
    bool isEndless() const { return duration < 0; }

    // Reads the common particle property-list keys; missing or non-numeric values take their
    // defaults. Nothing when the value is not a dictionary or describes no particles.
    static std::optional<ParticleDefinition> fromDictionary(const PropertyList& dictionary);
};

} // namespace engine
