/*
 * Checks how a property list dictionary becomes a ParticleDefinition: which key fills which field,
 * what absent or unusable values turn into, and which dictionaries are refused. Tests pass key and
 * value pairs to readFrom(), which builds the dictionary and returns the parser's optional result.
 * Derived values such as the emission rate and endlessness are checked on the same object, because
 * they depend on the fields just read.
 */
#include "engine/particles/ParticleDefinition.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Entries = std::vector<std::pair<std::string, PropertyList>>;

// The result is empty when the parser refuses the dictionary, so tests assert it before looking at
// fields.
std::optional<ParticleDefinition> readFrom(const Entries& entries) {
    PropertyList::Dictionary dictionary;
    for (const auto& [key, value] : entries) {
        dictionary.emplace(key, value);
    }
    return ParticleDefinition::fromDictionary(PropertyList(std::move(dictionary)));
}

TEST(ParticleDefinition, ReadsGravityEmitterKeys) {
    const auto def = readFrom({{"maxParticles", 50},
                               {"duration", 0.4},
                               {"particleLifespan", 0.5},
                               {"particleLifespanVariance", 0.1},
                               {"angle", 90},
                               {"angleVariance", 360},
                               {"speed", 120},
                               {"speedVariance", 20},
                               {"emitterType", 0},
                               {"gravityx", 1},
                               {"gravityy", -400},
                               {"radialAcceleration", 5},
                               {"radialAccelVariance", 6},
                               {"tangentialAcceleration", 7},
                               {"tangentialAccelVariance", 8},
                               {"startParticleSize", 30},
                               {"startParticleSizeVariance", 4},
                               {"rotationStart", 10},
                               {"rotationEndVariance", 3},
                               {"startColorRed", 0.25},
                               {"startColorAlpha", 1},
                               {"startColorVarianceGreen", 0.5},
                               {"finishColorBlue", 0.75},
                               {"finishColorAlpha", 0},
                               {"sourcePositionVariancex", 12},
                               {"sourcePositionVariancey", 13},
                               {"blendFuncSource", 770},
                               {"blendFuncDestination", 1},
                               {"textureFileName", "spark.png"}});
    ASSERT_TRUE(def);
    EXPECT_EQ(def->maxParticles, 50);
    EXPECT_FLOAT_EQ(def->duration, 0.4f);
    // The rate is the particle count over the mean lifespan, 50 / 0.5 = 100 per second; the
    // lifespan variance of 0.1 plays no part.
    EXPECT_FLOAT_EQ(def->emissionRate(), 100.0f);
    EXPECT_EQ(def->mode, EmitterMode::Gravity);
    EXPECT_EQ(def->gravity, Vec2(1, -400));
    EXPECT_FLOAT_EQ(def->radialAccelerationVariance, 6);
    EXPECT_FLOAT_EQ(def->tangentialAccelerationVariance, 8);
    // No finish size was given, so the field holds a marker instead of 0, which would make
    // particles shrink away.
    EXPECT_FLOAT_EQ(def->finishSize, ParticleDefinition::kSameAsStart);
    EXPECT_FLOAT_EQ(def->rotationEndVariance, 3);
    EXPECT_FLOAT_EQ(def->startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(def->startColorVariance.g, 0.5f);
    EXPECT_FLOAT_EQ(def->finishColor.b, 0.75f);
    EXPECT_EQ(def->sourcePositionVariance, Vec2(12, 13));
    EXPECT_EQ(def->blend, (ParticleBlend{770, 1}));
    EXPECT_EQ(def->textureFileName, "spark.png");
    EXPECT_TRUE(def->textureImageData.empty());
}

TEST(ParticleDefinition, ReadsRadiusEmitterAndEndlessDuration) {
    const auto def = readFrom({{"maxParticles", 10},
                               {"duration", -1},
                               {"particleLifespan", 2},
                               {"emitterType", 1},
                               {"maxRadius", 80},
                               {"maxRadiusVariance", 5},
                               {"minRadius", 10},
                               {"rotatePerSecond", 90},
                               {"rotatePerSecondVariance", 15},
                               {"finishParticleSize", 8}});
    ASSERT_TRUE(def);
    EXPECT_TRUE(def->isEndless());
    EXPECT_EQ(def->mode, EmitterMode::Radius);
    EXPECT_FLOAT_EQ(def->maxRadius, 80);
    EXPECT_FLOAT_EQ(def->maxRadiusVariance, 5);
    EXPECT_FLOAT_EQ(def->minRadius, 10);
    EXPECT_FLOAT_EQ(def->rotatePerSecondVariance, 15);
    EXPECT_FLOAT_EQ(def->finishSize, 8);
    // 10 particles over a lifespan of 2 seconds.
    EXPECT_FLOAT_EQ(def->emissionRate(), 5);
}

TEST(ParticleDefinition, ReadsNumbersWrittenAsTextAndSkipsOtherKinds) {
    // A number written as text is converted, whereas an array or a word leaves its field at 0
    // without spoiling the rest of the definition.
    const auto def = readFrom({{"maxParticles", "12"},
                               {"particleLifespan", 1.5},
                               {"angle", PropertyList(PropertyList::Array{})},
                               {"speed", "fast"},
                               {"duration", -7}});
    ASSERT_TRUE(def);
    EXPECT_EQ(def->maxParticles, 12);
    EXPECT_FLOAT_EQ(def->angle, 0);
    EXPECT_FLOAT_EQ(def->speed, 0);
    // Endlessness is not tied to exactly -1: -7 counts as well.
    EXPECT_TRUE(def->isEndless());
}

TEST(ParticleDefinition, BlendFactorsThatAreNotIntsFallBackToTheDefaults) {
    // Each value would do harm if simply cast. 1e30 and -3e9 lie outside the int range, 770.5
    // would lose its fraction, 4294967297 is 2^32 + 1 and would wrap to 1, and true would become
    // 1.
    for (const PropertyList& factor : {PropertyList(1e30), PropertyList(-3e9), PropertyList(770.5),
                                       PropertyList("4294967297"), PropertyList(true)}) {
        // Using the same factor for both fields exposes truncation: 770.5 cut to 770 equals the
        // source default 0x302, but differs from the destination default 0x303, which is 771.
        const auto def =
            readFrom({{"maxParticles", 5}, {"blendFuncSource", factor}, {"blendFuncDestination", factor}});
        ASSERT_TRUE(def);
        EXPECT_EQ(def->blend.source, 0x302) << factor.asString();
        EXPECT_EQ(def->blend.destination, 0x303) << factor.asString();
    }
    // A real number without a fraction, such as 771.0, is still accepted as an int.
    const auto def = readFrom({{"maxParticles", 5}, {"blendFuncSource", 1}, {"blendFuncDestination", 771.0}});
    EXPECT_EQ(def->blend.source, 1);
    EXPECT_EQ(def->blend.destination, 771);
}

TEST(ParticleDefinition, RefusesADictionaryWithoutParticles) {
    EXPECT_FALSE(readFrom({}));
    // The root is a string here, so there is no dictionary to read even though its text matches a
    // key.
    EXPECT_FALSE(ParticleDefinition::fromDictionary(PropertyList("maxParticles")));
    EXPECT_FALSE(readFrom({{"maxParticles", 0}, {"particleLifespan", 1}}));
    // Only the particle count is required. Without a lifespan the rate has to come out as 0, not
    // as a division by zero.
    const auto noLife = readFrom({{"maxParticles", 5}});
    ASSERT_TRUE(noLife);
    EXPECT_FLOAT_EQ(noLife->emissionRate(), 0);
}

} // namespace
} // namespace engine
