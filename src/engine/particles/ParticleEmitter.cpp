/*
 * Each step runs in two phases: update first ages and moves the particles already alive, then emit
 * turns the elapsed time into whole births, for which spawn draws start values and per-second
 * deltas. The definition's mode is read at birth and again on each move, so live particles must
 * belong to the current definition; setDefinition ensures this by clearing them. All random values
 * come from one generator, so the number and order of draws decide what a seed replays.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Steps of 1/60 s do not add up exactly; a one-second duration ends after exactly 60 of them.
constexpr float kTimeEpsilon = 1e-4f;

Color4F clampColor(Color4F c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

// Gives the change per second. The time must be above zero, which spawn checks before any delta is
// worked out. Alpha going from 1 to 0 over 2 s gives -0.5.
Color4F colorDeltaOver(Color4F from, Color4F to, float time) {
    return {(to.r - from.r) / time, (to.g - from.g) / time, (to.b - from.b) / time, (to.a - from.a) / time};
}

} // namespace

void ParticleEmitter::setDefinition(ParticleDefinition definition) {
    definition_ = std::move(definition);
    // A negative count would turn into a huge unsigned size in reset's reserve and in emit's
    // capacity.
    definition_.maxParticles = std::max(0, definition_.maxParticles);
    reset();
}

void ParticleEmitter::reset() {
    particles_.clear();
    particles_.reserve(static_cast<std::size_t>(definition_.maxParticles));
    elapsed_ = 0;
    // The first particle is born in the first step, not one emission interval later.
    emitCounter_ = 1;
    // With no room for particles the emitter counts as finished at once.
    active_ = definition_.maxParticles > 0;
}

void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleEmitter::update(float dt, Vec2 emitterPosition) {
    // Written as a negation so that NaN is turned away together with zero and negative steps.
    if (!(dt > 0)) {
        return;
    }
    // The index advances only past survivors. A dead particle's slot is filled with the last one,
    // which still has to be aged in this step. This avoids shifting the vector but does not keep
    // birth order.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            p = particles_.back();
            particles_.pop_back();
        }
    }
    // Births come after ageing, so a newborn keeps its full lifetime until the next step and slots
    // freed just now can be refilled.
    if (active_) {
        emit(dt, emitterPosition);
    }
}

void ParticleEmitter::emit(float dt, Vec2 emitterPosition) {
    const float rate = definition_.emissionRate();
    // During the last step of a finite duration, emit only for the part of the step still inside it.
    float emittingTime = dt;
    elapsed_ += dt;
    if (!definition_.isEndless() && elapsed_ + kTimeEpsilon >= definition_.duration) {
        // With a duration of 1 s and steps of 0.3 s, the fourth step brings the clock to 1.2, so
        // only 0.3 - 0.2 = 0.1 s of it emits.
        emittingTime = std::max(0.0f, dt - (elapsed_ - definition_.duration));
        active_ = false;
    }
    // Checked after the clock has moved, so a finite duration still ends when nothing is emitted.
    if (rate <= 0) {
        return;
    }
    const std::size_t capacity = static_cast<std::size_t>(definition_.maxParticles);
    // The fraction carries over between steps. At 2 births per second and steps of 0.25 s, each
    // step adds 0.5: the counter goes 1.5 (one birth, 0.5 left), 1.0 (one birth, 0 left), 0.5
    // (none).
    emitCounter_ += emittingTime * rate;
    while (emitCounter_ >= 1.0f && particles_.size() < capacity) {
        spawn(emitterPosition);
        // Paid even when spawn declines the birth; otherwise a definition giving no positive
        // lifetimes would loop here forever.
        emitCounter_ -= 1.0f;
    }
    // A full system does not save up births for later.
    emitCounter_ = std::min(emitCounter_, 1.0f);
}

void ParticleEmitter::spawn(Vec2 emitterPosition) {
    Particle p;
    p.timeToLive = definition_.lifespan + definition_.lifespanVariance * random_.signedUnit();
    // Variance can use up the whole lifetime: 1 + 2 * -0.75 = -0.5. Such a birth is skipped, as
    // the deltas below divide by this value.
    if (p.timeToLive <= 0) {
        return;
    }
    const Vec2 spread(definition_.sourcePositionVariance.x * random_.signedUnit(),
                      definition_.sourcePositionVariance.y * random_.signedUnit());
    if (definition_.mode == EmitterMode::Gravity) {
        // The spread goes into the offset, so radial and tangential forces are measured from where
        // the emitter stood at birth.
        p.origin = emitterPosition;
        p.offset = spread;
    } else {
        // A spiral turns about its own centre.
        p.origin = emitterPosition + spread;
    }
    initialiseLooks(p);
    initialiseMotion(p);
    particles_.push_back(p);
}

void ParticleEmitter::initialiseLooks(Particle& p) {
    const ParticleDefinition& d = definition_;
    auto spread = [this](Color4F base, Color4F variance) {
        return clampColor(
            {base.r + variance.r * random_.signedUnit(), base.g + variance.g * random_.signedUnit(),
             base.b + variance.b * random_.signedUnit(), base.a + variance.a * random_.signedUnit()});
    };
    p.color = spread(d.startColor, d.startColorVariance);
    // Runs from the clamped start to a clamped finish, so the fade lasts the whole lifetime
    // instead of stalling at a limit.
    p.colorDelta = colorDeltaOver(p.color, spread(d.finishColor, d.finishColorVariance), p.timeToLive);

    p.size = std::max(0.0f, d.startSize + d.startSizeVariance * random_.signedUnit());
    // The marker is compared before variance is added, and no finish size is drawn when it
    // matches.
    if (d.finishSize != ParticleDefinition::kSameAsStart) {
        const float end = std::max(0.0f, d.finishSize + d.finishSizeVariance * random_.signedUnit());
        p.sizeDelta = (end - p.size) / p.timeToLive;
    }
    p.rotation = d.rotationStart + d.rotationStartVariance * random_.signedUnit();
    const float rotationEnd = d.rotationEnd + d.rotationEndVariance * random_.signedUnit();
    // Turns are not wrapped: 0 to 720 degrees over 2 s gives 360 per second, two full turns.
    p.rotationDelta = (rotationEnd - p.rotation) / p.timeToLive;
}

void ParticleEmitter::initialiseMotion(Particle& p) {
    const ParticleDefinition& d = definition_;
    const float angle = degreesToRadians(d.angle + d.angleVariance * random_.signedUnit());
    if (d.mode == EmitterMode::Gravity) {
        const float speed = d.speed + d.speedVariance * random_.signedUnit();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = d.radialAcceleration + d.radialAccelerationVariance * random_.signedUnit();
        p.tangentialAcceleration =
            d.tangentialAcceleration + d.tangentialAccelerationVariance * random_.signedUnit();
        return;
    }
    p.angle = angle;
    p.radius = std::max(0.0f, d.maxRadius + d.maxRadiusVariance * random_.signedUnit());
    const float endRadius = std::max(0.0f, d.minRadius + d.minRadiusVariance * random_.signedUnit());
    // The radius runs from the maximum to the minimum: 100 to 0 over 4 s gives -25 per second.
    p.radiusDelta = (endRadius - p.radius) / p.timeToLive;
    p.angularSpeed = degreesToRadians(d.rotatePerSecond + d.rotatePerSecondVariance * random_.signedUnit());
    // A newborn is not advanced in its first step, so without this it would be shown before its
    // radius had any effect.
    p.offset = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    if (definition_.mode == EmitterMode::Gravity) {
        const float distance = p.offset.length();
        // Exactly at the origin there is no direction; the zero vector avoids a division by zero
        // and leaves gravity alone to act.
        const Vec2 radial = distance > 0 ? p.offset / distance : Vec2();
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration =
            radial * p.radialAcceleration + tangential * p.tangentialAcceleration + definition_.gravity;
        // Velocity changes before position, so the move uses the new speed: from rest, an
        // acceleration of 10 over 0.1 s gives speed 1 and a move of 0.1.
        p.velocity += acceleration * dt;
        p.offset += p.velocity * dt;
    } else {
        p.angle += p.angularSpeed * dt;
        // A negative radius would put the particle on the opposite side of the centre.
        p.radius = std::max(0.0f, p.radius + p.radiusDelta * dt);
        p.offset = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color = clampColor({p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                          p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt});
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
}

} // namespace engine
