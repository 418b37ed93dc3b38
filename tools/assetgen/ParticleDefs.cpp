#include "ParticleDefs.h"

#include "Palette.h"

namespace assetgen {

PlistValue ParticleDef::toPlist() const {
    auto color = [](PlistValue::Dict& d, const std::string& prefix, Rgba c) {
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
    if (emissionRate > 0)
        d.emplace_back("emissionRate", emissionRate);
    return PlistValue(std::move(d));
}

namespace {

ParticleDef fog() {
    ParticleDef d;
    d.texture = "particle_fog.png";
    d.maxParticles = 12;
    d.duration = 0.1;
    d.emissionRate = 120;
    d.lifespan = 0.7, d.lifespanVariance = 0.2;
    d.angle = 90, d.angleVariance = 180;
    d.speed = 50, d.speedVariance = 20;
    d.startSize = 60, d.startSizeVariance = 12, d.finishSize = 120, d.finishSizeVariance = 20;
    d.rotationStartVariance = 180, d.rotationEnd = 0, d.rotationEndVariance = 90;
    d.startColor = {1, 1, 1, 0.38}, d.finishColor = {1, 1, 1, 0};
    d.sourceVarianceX = d.sourceVarianceY = 20;
    return d;
}

ParticleDef glow(int type) {
    const GemColor& c = gemColor(type);
    ParticleDef d;
    d.texture = "particle_center_glow.png";
    d.maxParticles = 4;
    d.duration = 0.08;
    d.emissionRate = 60;
    d.lifespan = 0.45, d.lifespanVariance = 0.1;
    d.speed = 0;
    d.startSize = 90, d.startSizeVariance = 10, d.finishSize = 150, d.finishSizeVariance = 20;
    d.startColor = withAlpha(lighter(c.base, 0.15), 0.85);
    d.finishColor = withAlpha(c.light, 0);
    d.blendDestination = 1;
    return d;
}

ParticleDef sparksFalling() {
    ParticleDef d;
    d.texture = "particle_down_1.png";
    d.maxParticles = 16;
    d.duration = 0.1;
    d.emissionRate = 160;
    d.lifespan = 0.9, d.lifespanVariance = 0.2;
    d.angle = 90, d.angleVariance = 70;
    d.speed = 260, d.speedVariance = 90;
    d.gravityY = -1100;
    d.startSize = 24, d.startSizeVariance = 6, d.finishSize = 8, d.finishSizeVariance = 4;
    d.rotationStartVariance = 180, d.rotationEnd = 360, d.rotationEndVariance = 180;
    d.startColor = {1, 1, 1, 1}, d.finishColor = {1, 1, 1, 0};
    d.sourceVarianceX = d.sourceVarianceY = 18;
    d.blendDestination = 1;
    return d;
}

ParticleDef fuse() {
    ParticleDef d;
    d.texture = "particle_bomb.png";
    d.maxParticles = 30;
    d.duration = -1;
    d.emissionRate = 60;
    d.lifespan = 0.35, d.lifespanVariance = 0.15;
    d.angle = 60, d.angleVariance = 40;
    d.speed = 70, d.speedVariance = 30;
    d.gravityY = -120;
    d.startSize = 16, d.startSizeVariance = 6, d.finishSize = 4, d.finishSizeVariance = 2;
    d.rotationStartVariance = 180, d.rotationEndVariance = 180;
    d.startColor = {1, 0.88, 0.45, 1}, d.startColorVariance = {0, 0.1, 0.1, 0};
    d.finishColor = {1, 0.3, 0.1, 0};
    d.sourceVarianceX = d.sourceVarianceY = 2;
    d.blendDestination = 1;
    return d;
}

ParticleDef starTrail() {
    ParticleDef d;
    d.texture = "particle_collect_star1.png";
    d.maxParticles = 40;
    d.duration = -1;
    d.emissionRate = 60;
    d.lifespan = 0.5, d.lifespanVariance = 0.15;
    d.angle = 0, d.angleVariance = 180;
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
    d.emitterType = 1;
    d.lifespan = 0.35, d.lifespanVariance = 0.1;
    d.angle = 0, d.angleVariance = 180;
    d.startSize = 40, d.startSizeVariance = 8, d.finishSize = 10, d.finishSizeVariance = 4;
    d.startColor = {1, 0.92, 0.55, 0.85}, d.finishColor = {1, 0.6, 0.2, 0};
    d.maxRadius = 30, d.maxRadiusVariance = 6, d.minRadius = 0;
    d.rotatePerSecond = 360, d.rotatePerSecondVariance = 60;
    d.blendDestination = 1;
    return d;
}

} // namespace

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
