#pragma once

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleRandom.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The simulation of one emitter, free of any node: it spawns particles at the emitter position it
// is given each step and ages them. Deterministic for a given seed and sequence of steps.
class ParticleEmitter {
public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleDefinition definition) { setDefinition(std::move(definition)); }

    // Replaces the definition and restarts emission; live particles are dropped.
    void setDefinition(ParticleDefinition definition);
    const ParticleDefinition& definition() const { return definition_; }

    void setSeed(std::uint64_t seed) { random_.reseed(seed); }

    // Drops every particle and starts emitting from the beginning of the duration.
    void reset();
    // Stops emitting; particles already born live out their lives.
    void stop();
    // Drops the live particles; emission goes on as it was.
    void dropParticles() { particles_.clear(); }

    void update(float dt, Vec2 emitterPosition);

    // Emitting (a finite duration ends it, as does stop()).
    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    std::span<const Particle> particles() const { return particles_; }

private:
    void emit(float dt, Vec2 emitterPosition);
    void spawn(Vec2 emitterPosition);
    void initialiseMotion(Particle& p);
    void initialiseLooks(Particle& p);
    void advance(Particle& p, float dt) const;

    ParticleDefinition definition_;
    ParticleRandom random_;
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool active_ = false;
};

} // namespace engine
