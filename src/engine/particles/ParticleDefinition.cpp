/*
 * Builds an emitter definition from a property list, reading each key through Reader so that an
 * absent or unusable number becomes a default rather than an error. fromDictionary refuses only a
 * value that is not a dictionary or a particle count below 1. It settles the emitter mode first
 * and then reads just that mode's fields, leaving the other mode's at their initial zeros. Looks,
 * blend factors and texture come last and apply to both modes.
 */
#include "engine/particles/ParticleDefinition.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Keeps a reference to the dictionary, so it must not outlive it.
class Reader {
public:
    explicit Reader(const PropertyList& dictionary) : dictionary_(dictionary) {}

    float get(std::string_view key, float fallback = 0) const {
        const PropertyList* value = dictionary_.find(key);
        if (!value || !(value->isInteger() || value->isReal() || value->isBoolean() || value->isString())) {
            return fallback;
        }
        // NaN stands for text that is not a number; the finite check then turns it, and
        // infinities, into the fallback.
        const double number = value->asDouble(std::nan(""));
        return std::isfinite(number) ? static_cast<float>(number) : fallback;
    }

    // A whole number that fits an int, else the fallback: blend factors are GL enum values.
    int whole(std::string_view key, int fallback) const {
        const PropertyList* value = dictionary_.find(key);
        if (!value || !(value->isInteger() || value->isReal() || value->isString())) {
            return fallback;
        }
        const double number = value->asDouble(std::nan(""));
        // The range is tested before the cast, because converting an out-of-range double to int is
        // undefined. NaN fails both comparisons, and a fraction such as 771.5 also gets the
        // fallback.
        const bool fits =
            number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        return fits && number == std::trunc(number) ? static_cast<int>(number) : fallback;
    }

    std::string text(std::string_view key) const { return dictionary_[key].asString(); }

    // Joins the prefix with each channel name, so "startColor" reads "startColorRed" and so on.
    // Channels fall back one by one.
    Color4F color(std::string_view prefix, Color4F fallback) const {
        const std::string base(prefix);
        return {get(base + "Red", fallback.r), get(base + "Green", fallback.g),
                get(base + "Blue", fallback.b), get(base + "Alpha", fallback.a)};
    }

private:
    const PropertyList& dictionary_;
};

// The key spellings are irregular ("gravityx", "radialAccelVariance") and must stay exactly so,
// since a mistyped key would silently read as 0.
void readGravityMode(const Reader& in, ParticleDefinition& def) {
    def.gravity = {in.get("gravityx"), in.get("gravityy")};
    def.speed = in.get("speed");
    def.speedVariance = in.get("speedVariance");
    def.radialAcceleration = in.get("radialAcceleration");
    def.radialAccelerationVariance = in.get("radialAccelVariance");
    def.tangentialAcceleration = in.get("tangentialAcceleration");
    def.tangentialAccelerationVariance = in.get("tangentialAccelVariance");
}

void readRadiusMode(const Reader& in, ParticleDefinition& def) {
    def.maxRadius = in.get("maxRadius");
    def.maxRadiusVariance = in.get("maxRadiusVariance");
    def.minRadius = in.get("minRadius");
    def.minRadiusVariance = in.get("minRadiusVariance");
    def.rotatePerSecond = in.get("rotatePerSecond");
    def.rotatePerSecondVariance = in.get("rotatePerSecondVariance");
}

void readLooks(const Reader& in, ParticleDefinition& def) {
    def.startSize = in.get("startParticleSize");
    def.startSizeVariance = in.get("startParticleSizeVariance");
    // An absent finish size becomes the kSameAsStart marker rather than 0, which would be a real
    // size.
    def.finishSize = in.get("finishParticleSize", ParticleDefinition::kSameAsStart);
    def.finishSizeVariance = in.get("finishParticleSizeVariance");
    def.rotationStart = in.get("rotationStart");
    def.rotationStartVariance = in.get("rotationStartVariance");
    def.rotationEnd = in.get("rotationEnd");
    def.rotationEndVariance = in.get("rotationEndVariance");
    def.startColor = in.color("startColor", {1, 1, 1, 1});
    def.startColorVariance = in.color("startColorVariance", {0, 0, 0, 0});
    // With no colour keys at all, the colour goes from opaque white to transparent white, a plain
    // fade-out.
    def.finishColor = in.color("finishColor", {1, 1, 1, 0});
    def.finishColorVariance = in.color("finishColorVariance", {0, 0, 0, 0});
}

} // namespace

std::optional<ParticleDefinition> ParticleDefinition::fromDictionary(const PropertyList& dictionary) {
    if (!dictionary.isDictionary()) {
        return std::nullopt;
    }
    const Reader in(dictionary);
    ParticleDefinition def;
    const float maxParticles = in.get("maxParticles");
    if (!(maxParticles >= 1)) {
        return std::nullopt;
    }
    // The cap also keeps the cast within int: 5e9 becomes 1000000, while 12.7 becomes 12.
    def.maxParticles = static_cast<int>(std::min(maxParticles, 1.0e6f));
    def.duration = in.get("duration", kEndless);
    // Every negative duration is folded into the one marker; 0 stays a finite duration.
    if (def.duration < 0) {
        def.duration = kEndless;
    }
    // A negative lifespan becomes 0, for which emissionRate answers 0 instead of dividing.
    def.lifespan = std::max(0.0f, in.get("particleLifespan"));
    def.lifespanVariance = in.get("particleLifespanVariance");
    def.angle = in.get("angle");
    def.angleVariance = in.get("angleVariance");
    def.sourcePositionVariance = {in.get("sourcePositionVariancex"), in.get("sourcePositionVariancey")};

    // Only exactly 1 selects radius mode; an absent key reads as 0 and means gravity.
    def.mode = in.get("emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    if (def.mode == EmitterMode::Gravity) {
        readGravityMode(in, def);
    } else {
        readRadiusMode(in, def);
    }
    readLooks(in, def);

    // These fallbacks repeat the defaults of ParticleBlend, so change both together.
    def.blend.source = in.whole("blendFuncSource", 0x302);
    def.blend.destination = in.whole("blendFuncDestination", 0x303);
    def.textureFileName = in.text("textureFileName");
    def.textureImageData = in.text("textureImageData");
    return def;
}

} // namespace engine
