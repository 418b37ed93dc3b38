#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

// A mono buffer of samples in [-1, 1] and a few building blocks to shape it.
class Sound {
public:
    explicit Sound(double seconds);

    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }
    double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }

    // Adds `other` starting at `at` seconds, scaled by `gain`.
    void mix(const Sound& other, double at = 0, double gain = 1);
    // Scales so the loudest sample reaches `peak`.
    void normalise(double peak);
    // Short fades at both ends so nothing clicks.
    void fadeEdges(double seconds = 0.004);

private:
    std::vector<float> samples_;
};

enum class Wave { Sine, Triangle, Square, Saw };

struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.0; // level held after the decay, until the release starts
    double release = 0.05;
};

// A tone whose pitch glides exponentially from `from` to `to` Hz over its length.
Sound tone(double seconds, double from, double to, Wave wave, const Envelope& envelope, double gain = 1);
// A bell-like tone: a few inharmonic partials with their own decays.
Sound bell(double seconds, double frequency, double gain = 1);
// White noise through a one-pole low-pass whose cutoff glides from `from` to `to` Hz.
Sound noise(double seconds, double from, double to, const Envelope& envelope, std::uint64_t seed,
            double gain = 1);

// Frequency of a note `semitones` above A4 (440 Hz).
double note(double semitones);

} // namespace assetgen
