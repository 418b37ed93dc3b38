#pragma once

#include <cstdint>

namespace engine {

// Small per-emitter generator (xorshift64*), so that a seeded emitter replays exactly and emitters
// never disturb the C library's `rand` that the game seeds for dealing.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint64_t seed = kDefaultSeed) { reseed(seed); }

    void reseed(std::uint64_t seed) { state_ = seed != 0 ? seed : kDefaultSeed; }

    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1DULL;
    }

    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

    // Uniform in [-1, 1): the factor applied to a "variance".
    float signedUnit() { return unit() * 2.0f - 1.0f; }

    static constexpr std::uint64_t kDefaultSeed = 0x9E3779B97F4A7C15ULL;

private:
    std::uint64_t state_ = kDefaultSeed;
};

} // namespace engine
