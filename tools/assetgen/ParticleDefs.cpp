/*
 * Describes the game's particle effects as data and turns them into property lists. Each builder
 * starts from a default ParticleDef and sets only the fields its effect needs; particleFiles pairs
 * the results with their paths, and toPlist gives the dictionary for one of them. The short bursts
 * choose rate and duration so that their product equals maxParticles, while the continuous effects
 * size maxParticles by rate and lifespan.
 */
#include "ParticleDefs.h"

#include "Palette.h"

namespace assetgen {

// Entries are appended, so they keep the order written here. configName is the texture name up to
// its first dot, particle_fog for particle_fog.png, or the whole name if there is none; it does
// not follow the plist's own file name.
PlistValue ParticleDef::toPlist() const {
    auto color = [](PlistValue::Dict& d, const std::string& prefix, Rgba c) {
        // Builds four keys from one prefix: startColor gives startColorRed, startColorGreen,
        // startColorBlue and startColorAlpha.
        d.emplace_back(prefix + "Red", c.r);
        d.emplace_back(prefix + "Green", c.g);
        d.emplace_back(prefix + "Blue", c.b);
        d.emplace_back(prefix + "Alpha", c.a);
    };
    PlistValue::Dict d{
        {"configName", texture.substr(0, texture.find('.'))},
        {"textureFileName", texture},
        {"maxParticles", maxParticles},
        {"duration", duration},
        {"emitterType", emitterType},
        {"particleLifespan", lifespan},
        {"particleLifespanVariance", lifespanVariance},
        {"angle", angle},
        {"angleVariance", angleVariance},
        {"speed", speed},
        {"speedVariance", speedVariance},
        {"gravityx", gravityX},
        {"gravityy", gravityY},
        {"radialAcceleration", radialAccel},
        {"radialAccelVariance", radialAccelVariance},
        {"tangentialAcceleration", tangentialAccel},
        {"tangentialAccelVariance", tangentialAccelVariance},
        {"startParticleSize", startSize},
        {"startParticleSizeVariance", startSizeVariance},
        {"finishParticleSize", finishSize},
        {"finishParticleSizeVariance", finishSizeVariance},
        {"rotationStart", rotationStart},
        {"rotationStartVariance", rotationStartVariance},
        {"rotationEnd", rotationEnd},
        {"rotationEndVariance", rotationEndVariance},
    };
    color(d, "startColor", startColor);
    color(d, "startColorVariance", startColorVariance);
    color(d, "finishColor", finishColor);
    color(d, "finishColorVariance", finishColorVariance);
    PlistValue::Dict rest{
        {"sourcePositionx", 0.0},
        {"sourcePositiony", 0.0},
        {"sourcePositionVariancex", sourceVarianceX},
        {"sourcePositionVariancey", sourceVarianceY},
        {"blendFuncSource", blendSource},
        {"blendFuncDestination", blendDestination},
        {"maxRadius", maxRadius},
        {"maxRadiusVariance", maxRadiusVariance},
        {"minRadius", minRadius},
        {"minRadiusVariance", minRadiusVariance},
        {"rotatePerSecond", rotatePerSecond},
        {"rotatePerSecondVariance", rotatePerSecondVariance},
    };
    d.insert(d.end(), rest.begin(), rest.end());
    // A rate of zero or less leaves the key out altogether instead of writing a zero.
    if (emissionRate > 0)
        d.emplace_back("emissionRate", emissionRate);
    return PlistValue(std::move(d));
}

namespace {

ParticleDef fog() {
    ParticleDef d;
    d.texture = "particle_fog.png";
    // A few big, slow puffs: dust settling where the block was, under the light.
    d.maxParticles = 4;
    // 0.05 s at 80 per second gives the 4 puffs of maxParticles. If one of the three changes, the
    // others must follow, or the burst is cut short or never fills up. This is the one effect that
    // keeps the default blendDestination.
    d.duration = 0.05;
    d.emissionRate = 80;
    d.lifespan = 0.8, d.lifespanVariance = 0.2;
    d.angle = 90, d.angleVariance = 180;
    d.speed = 28, d.speedVariance = 14;
    d.startSize = 110, d.startSizeVariance = 16, d.finishSize = 190, d.finishSizeVariance = 24;
    d.rotationStartVariance = 180, d.rotationEnd = 0, d.rotationEndVariance = 60;
    d.startColor = {0.86, 0.84, 1, 0.3}, d.finishColor = {0.8, 0.78, 0.95, 0};
    d.sourceVarianceX = d.sourceVarianceY = 12;
    return d;
}

// The tint comes from the palette, from the gem's light colour to its base colour at zero alpha,
// so each type needs a file of its own although all share one texture. type must be at least 1,
// because gemColor subtracts 1 before it indexes.
ParticleDef glow(int type) {
    const GemColor& c = gemColor(type);
    ParticleDef d;
    d.texture = "particle_center_glow.png";
    // One short, bright flash per block. The blocks of a line die one after another outwards from
    // the piece, and the streaks of neighbouring flashes overlap, so the light runs along the line.
    d.maxParticles = 2;
    // 0.04 s at 50 per second gives the 2 particles allowed.
    d.duration = 0.04;
    d.emissionRate = 50;
    d.lifespan = 0.34, d.lifespanVariance = 0.06;
    d.speed = 0;
    d.startSize = 170, d.startSizeVariance = 10, d.finishSize = 250, d.finishSizeVariance = 20;
    d.startColor = withAlpha(c.light, 1);
    d.finishColor = withAlpha(c.base, 0);
    d.blendDestination = 1;
    return d;
}

ParticleDef sparksFalling() {
    ParticleDef d;
    d.texture = "particle_down_1.png";
    // Sparks of light in the block's colour (the colour is in the picture), thrown up and falling.
    d.maxParticles = 12;
    // 0.08 s at 150 per second gives the 12 sparks allowed.
    d.duration = 0.08;
    d.emissionRate = 150;
    d.lifespan = 0.85, d.lifespanVariance = 0.2;
    d.angle = 90, d.angleVariance = 75;
    d.speed = 300, d.speedVariance = 110;
    // A spark thrown straight up at 300 peaks after about 0.26 s, some 39 units up, and is about
    // 160 units below its start when its 0.85 s are over.
    d.gravityY = -1150;
    d.startSize = 38, d.startSizeVariance = 10, d.finishSize = 12, d.finishSizeVariance = 4;
    d.rotationStartVariance = 180, d.rotationEnd = 360, d.rotationEndVariance = 180;
    // White at both ends leaves the picture's own colours alone; only the alpha fades.
    d.startColor = {1, 1, 1, 1}, d.finishColor = {1, 1, 1, 0};
    d.sourceVarianceX = d.sourceVarianceY = 20;
    d.blendDestination = 1;
    return d;
}

ParticleDef fuse() {
    ParticleDef d;
    d.texture = "particle_bomb.png";
    d.maxParticles = 30;
    // With no burst length to multiply by, the cap follows from rate and longest life: 60 per
    // second for up to 0.5 s is 30 particles.
    d.duration = -1;
    d.emissionRate = 60;
    d.lifespan = 0.35, d.lifespanVariance = 0.15;
    d.angle = 60, d.angleVariance = 40;
    d.speed = 70, d.speedVariance = 30;
    d.gravityY = -120;
    d.startSize = 16, d.startSizeVariance = 6, d.finishSize = 4, d.finishSizeVariance = 2;
    d.rotationStartVariance = 180, d.rotationEndVariance = 180;
    // Only green and blue vary, by 0.1 either way, so sparks range between yellow and orange while
    // red stays full. Green peaks at 0.98, still within range.
    d.startColor = {1, 0.88, 0.45, 1}, d.startColorVariance = {0, 0.1, 0.1, 0};
    d.finishColor = {1, 0.3, 0.1, 0};
    d.sourceVarianceX = d.sourceVarianceY = 2;
    d.blendDestination = 1;
    return d;
}

ParticleDef starTrail() {
    ParticleDef d;
    d.texture = "particle_collect_star1.png";
    // Enough for 60 per second at the longest life of 0.65 s, which is 39.
    d.maxParticles = 40;
    d.duration = -1;
    d.emissionRate = 60;
    d.lifespan = 0.5, d.lifespanVariance = 0.15;
    d.angle = 0, d.angleVariance = 180;
    // At 25 units per second for 0.5 s a particle drifts only about 12 units, so it stays close to
    // where it was emitted.
    d.speed = 25, d.speedVariance = 15;
    d.startSize = 26, d.startSizeVariance = 8, d.finishSize = 6, d.finishSizeVariance = 3;
    d.rotationStartVariance = 180, d.rotationEnd = 0, d.rotationEndVariance = 360;
    d.startColor = {1, 0.95, 0.6, 1}, d.finishColor = {1, 0.7, 0.2, 0};
    d.sourceVarianceX = d.sourceVarianceY = 6;
    d.blendDestination = 1;
    return d;
}

ParticleDef starSwirl() {
    ParticleDef d;
    d.texture = "particle_collect_star2.png";
    d.maxParticles = 30;
    d.duration = -1;
    d.emissionRate = 80;
    // The only effect with this emitter type, and the only one to set the radius and
    // rotatePerSecond fields; it leaves speed and gravity at their defaults.
    d.emitterType = 1;
    d.lifespan = 0.35, d.lifespanVariance = 0.1;
    d.angle = 0, d.angleVariance = 180;
    d.startSize = 40, d.startSizeVariance = 8, d.finishSize = 10, d.finishSizeVariance = 4;
    d.startColor = {1, 0.92, 0.55, 0.85}, d.finishColor = {1, 0.6, 0.2, 0};
    d.maxRadius = 30, d.maxRadiusVariance = 6, d.minRadius = 0;
    // Over a life of 0.35 s this is a turn of about 126 degrees.
    d.rotatePerSecond = 360, d.rotatePerSecondVariance = 60;
    d.blendDestination = 1;
    return d;
}

} // namespace

// The glow files are numbered 1 to 7 to match the block types. The sparks need just one file, as
// their colour is in the picture and not in the plist.
std::vector<ParticleFile> particleFiles() {
    std::vector<ParticleFile> files{{"Particles/particle_fog.plist", fog()}};
    for (int type = 1; type <= 7; ++type)
        files.push_back({"Particles/particle_center_glow_" + std::to_string(type) + ".plist", glow(type)});
    files.push_back({"Particles/particle_down.plist", sparksFalling()});
    files.push_back({"Particles/boom.plist", fuse()});
    files.push_back({"Particles/particle_collect_star1.plist", starTrail()});
    files.push_back({"Particles/particle_collect_star2.plist", starSwirl()});
    return files;
}

} // namespace assetgen
