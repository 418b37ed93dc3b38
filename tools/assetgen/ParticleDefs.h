#pragma once

#include "Color.h"
#include "Plist.h"

#include <string>
#include <vector>

namespace assetgen {

// One emitter in the common particle-definition format (property list).
struct ParticleDef {
    std::string texture;
    int maxParticles = 50;
    double duration = -1;    // seconds; -1 emits for ever
    double emissionRate = 0; // particles per second; 0 leaves it to maxParticles / lifespan
    int emitterType = 0;     // 0 gravity, 1 radius
    double lifespan = 1, lifespanVariance = 0;
    double angle = 90, angleVariance = 0;
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAccel = 0, radialAccelVariance = 0;
    double tangentialAccel = 0, tangentialAccelVariance = 0;
    double startSize = 32, startSizeVariance = 0, finishSize = 32, finishSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    Rgba startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Rgba finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    double sourceVarianceX = 0, sourceVarianceY = 0;
    int blendSource = 770;      // GL_SRC_ALPHA
    int blendDestination = 771; // GL_ONE_MINUS_SRC_ALPHA; 1 (GL_ONE) for additive glows
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;

    PlistValue toPlist() const;
};

struct ParticleFile {
    std::string path; // relative to Resources
    ParticleDef def;
};

std::vector<ParticleFile> particleFiles();

} // namespace assetgen
