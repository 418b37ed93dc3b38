/*
 * Steps a ParticleEmitter by hand, without a scene, and checks how many particles live, when
 * emission ends and where single particles travel. A definition from fountain() or single()
 * configures the emitter, and run() turns seconds into 1/60 s updates at a given emitter position.
 * Population tests use the fountain's spread and compare against bounds, while path tests remove
 * the spread and compare with computed positions.
 */
#include "engine/particles/ParticleEmitter.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Duration is left at its default, which makes the emitter endless; tests wanting a burst set it
// themselves.
ParticleDefinition fountain() {
    ParticleDefinition def;
    def.maxParticles = 120;
    def.lifespan = 1.0f;
    def.lifespanVariance = 0.2f;
    def.angle = 90;
    def.angleVariance = 30;
    def.speed = 200;
    def.speedVariance = 50;
    def.gravity = {0, -300};
    def.startSize = 20;
    def.finishSize = 5;
    return def;
}

void run(ParticleEmitter& emitter, float seconds, Vec2 at = {}) {
    // Rounds because a product such as 59.0f / 60.0f * 60 may land just under 59, and truncation
    // would then drop a frame.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
        emitter.update(kFrame, at);
    }
}

TEST(ParticleEmitter, EndlessEmitterHoldsAboutItsCountAtSteadyState) {
    ParticleEmitter emitter(fountain());
    // Lets the population settle first: 3 seconds is well beyond the longest life of about 1.2.
    run(emitter, 3);
    for (int second = 0; second < 3; ++second) {
        std::size_t lowest = emitter.particleCount();
        std::size_t highest = lowest;
        for (int i = 0; i < 60; ++i) {
            emitter.update(kFrame, {});
            lowest = std::min(lowest, emitter.particleCount());
            highest = std::max(highest, emitter.particleCount());
        }
        EXPECT_GE(lowest, 100u);
        EXPECT_LE(highest, 120u);
    }
    EXPECT_TRUE(emitter.isActive());
}

TEST(ParticleEmitter, OneSecondBurstStopsEmittingAndEnds) {
    ParticleDefinition def = fountain();
    def.duration = 1.0f;
    def.lifespanVariance = 0;
    def.lifespan = 0.5f;
    ParticleEmitter emitter(def);
    // Stops one frame short of the full second, so the next update must be the one that ends
    // emission despite the rounding in 60 added frame times.
    run(emitter, 59.0f / 60.0f);
    EXPECT_TRUE(emitter.isActive());
    emitter.update(kFrame, {});
    EXPECT_FALSE(emitter.isActive());
    const std::size_t alive = emitter.particleCount();
    EXPECT_GT(alive, 0u);
    emitter.update(kFrame, {});
    // With emission over, the count can only fall.
    EXPECT_LE(emitter.particleCount(), alive);
    // Every particle lives exactly 0.5 s, so 30 more frames outlast even the last one born.
    run(emitter, 0.5f);
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, StopLetsLiveParticlesFinish) {
    ParticleDefinition def = fountain();
    def.lifespanVariance = 0;
    ParticleEmitter emitter(def);
    run(emitter, 2);
    emitter.stop();
    EXPECT_FALSE(emitter.isActive());
    std::size_t previous = emitter.particleCount();
    EXPECT_GT(previous, 100u);
    for (int i = 0; i < 30; ++i) {
        emitter.update(kFrame, {});
        EXPECT_LE(emitter.particleCount(), previous);
        previous = emitter.particleCount();
    }
    EXPECT_GT(previous, 0u);
    // 30 + 36 frames pass after stop(), more than the 60 a particle lives.
    run(emitter, 0.6f);
    EXPECT_TRUE(emitter.isFinished());

    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    emitter.update(kFrame, {});
    EXPECT_GT(emitter.particleCount(), 0u);
}

TEST(ParticleEmitter, SameSeedReplaysExactly) {
    ParticleEmitter a(fountain());
    ParticleEmitter b(fountain());
    ParticleEmitter c(fountain());
    // Seeds go in before the first update, since births draw from the random sequence.
    a.setSeed(7);
    b.setSeed(7);
    c.setSeed(8);
    run(a, 0.5f);
    run(b, 0.5f);
    run(c, 0.5f);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    bool differs = false;
    for (std::size_t i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particles()[i].position(), b.particles()[i].position());
        // One differing position is enough, so the flag gathers over the loop and is checked once.
        differs = differs || !(a.particles()[i].position() == c.particles()[i].position());
    }
    EXPECT_TRUE(differs);
}

// With no spread, one particle's path can be checked against its closed form.
ParticleDefinition single(EmitterMode mode) {
    ParticleDefinition def;
    def.maxParticles = 1;
    def.lifespan = 1.0f;
    // Shorter than a frame, so emission is over after the first update. At 1 particle per second
    // that update still has to produce a whole particle, without waiting for a full interval.
    def.duration = 0.01f;
    def.mode = mode;
    def.startColor = {1, 0, 0, 1};
    def.finishColor = {0, 0, 1, 0};
    def.startSize = 10;
    def.finishSize = 30;
    def.rotationStart = 0;
    def.rotationEnd = 90;
    return def;
}

TEST(ParticleEmitter, GravityModeFollowsItsLaunchAndGravity) {
    ParticleDefinition def = single(EmitterMode::Gravity);
    def.angle = 0;
    def.speed = 100;
    def.gravity = {0, -200};
    ParticleEmitter emitter(def);
    emitter.update(kFrame, {50, 50});
    ASSERT_EQ(emitter.particleCount(), 1u);
    // The emitter moving afterwards does not carry the particle along.
    run(emitter, 0.5f, {500, 500});
    const Particle& p = emitter.particles()[0];
    // Half a second at speed 100 from x = 50 gives 100.
    EXPECT_NEAR(p.position().x, 100.0f, 0.5f);
    // The closed form gives 25. Summing in frames strays from it by under one unit, hence the
    // wider tolerance.
    EXPECT_NEAR(p.position().y, 50.0f - 0.5f * 200 * 0.25f, 2.0f);
    EXPECT_NEAR(p.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.b, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    // Halfway from 10 to 30. One frame changes the size by 0.33, more than the tolerance, so the
    // update that creates a particle must not age it as well.
    EXPECT_NEAR(p.size, 20.0f, 0.2f);
    EXPECT_NEAR(p.rotation, 45.0f, 0.5f);
}

TEST(ParticleEmitter, RadiusModeSpiralsFromMaxToMinRadius) {
    ParticleDefinition def = single(EmitterMode::Radius);
    def.angle = 0;
    def.maxRadius = 100;
    def.minRadius = 20;
    def.rotatePerSecond = 180;
    def.finishSize = ParticleDefinition::kSameAsStart;
    ParticleEmitter emitter(def);
    emitter.update(kFrame, {0, 0});
    ASSERT_EQ(emitter.particleCount(), 1u);
    EXPECT_NEAR(emitter.particles()[0].position().x, 100.0f, 1e-3f);
    run(emitter, 0.5f);
    const Particle& p = emitter.particles()[0];
    // Half the life takes the radius from 100 halfway to 20, which is 60, while 180 degrees per
    // second turns the particle by 90, from the x axis onto the y axis.
    EXPECT_NEAR(p.offset.length(), 60.0f, 0.5f);
    EXPECT_NEAR(p.position().x, 0.0f, 1.0f);
    EXPECT_NEAR(p.position().y, 60.0f, 1.0f);
    EXPECT_FLOAT_EQ(p.size, 10.0f);
}

TEST(ParticleEmitter, EmptyOrLifelessDefinitionsEmitNothing) {
    // A default definition has no particles to emit, so the emitter starts out inactive.
    ParticleDefinition none;
    ParticleEmitter empty(none);
    EXPECT_FALSE(empty.isActive());
    empty.update(kFrame, {});
    EXPECT_EQ(empty.particleCount(), 0u);

    ParticleDefinition lifeless = fountain();
    lifeless.lifespan = 0;
    lifeless.lifespanVariance = 0;
    ParticleEmitter dead(lifeless);
    // A zero lifespan must neither divide by zero nor leave particles behind over 60 updates.
    run(dead, 1);
    EXPECT_EQ(dead.particleCount(), 0u);
}

} // namespace
} // namespace engine
