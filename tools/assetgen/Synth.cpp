/*
 * Synthesises mono sounds sample by sample. The generators size a Sound, then fill it with a
 * waveform or noise multiplied by a level that changes over time; Sound's own methods layer and
 * finish the results. Times are in seconds and become sample indices through kSampleRate. Nothing
 * clamps samples to [-1, 1] along the way, so layered sounds need normalise() at the end.
 */
#include "Synth.h"

#include "Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Linear attack, curved decay, then a hold. The power 0.6 makes the decay drop fastest at its
// start: halfway through with sustain 0 the level is 1 - 0.5^0.6, about 0.34. A zero attack or
// decay skips its branch, so neither divides by zero.
double envelopeAt(const Envelope& e, double t, double length) {
    const double releaseStart = length - e.release;
    double level;
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = 1 - (1 - e.sustain) * std::pow((t - e.attack) / e.decay, 0.6);
    else
        level = e.sustain;
    if (t > releaseStart && e.release > 0) {
        // Release from whatever level the curve has reached.
        level *= std::max(0.0, (length - t) / e.release);
    }
    return std::clamp(level, 0.0, 1.0);
}

// Wraps the phase to [0, 1), so callers can let it grow. A triangle starts at 1 and a saw at -1,
// so a click-free start depends on the envelope's attack.
double waveAt(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(kTau * p);
    case Wave::Triangle:
        return 4 * std::abs(p - 0.5) - 1;
    case Wave::Square:
        // Softened square: fewer harsh harmonics than a hard edge.
        return std::tanh(4 * std::sin(kTau * p));
    case Wave::Saw:
        return 2 * p - 1;
    }
    return 0;
}

// Expects a non-negative time; a negative one would wrap to a huge unsigned count.
std::size_t sampleCount(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

} // namespace

Sound::Sound(double seconds) : samples_(sampleCount(seconds), 0.0f) {}

// The buffer never grows: samples past its end are dropped, and a start beyond the end leaves the
// loop with nothing to do.
void Sound::mix(const Sound& other, double at, double gain) {
    const std::size_t start = sampleCount(at);
    const std::size_t end = std::min(samples_.size(), start + other.samples_.size());
    for (std::size_t i = start; i < end; ++i)
        samples_[i] += static_cast<float>(other.samples_[i - start] * gain);
}

void Sound::normalise(double peak) {
    float loudest = 0;
    for (float s : samples_)
        loudest = std::max(loudest, std::abs(s));
    // A silent or empty buffer has no peak to scale by, and dividing by it would fail.
    if (loudest <= 0)
        return;
    const double scale = peak / loudest;
    for (float& s : samples_)
        s = static_cast<float>(s * scale);
}

void Sound::fadeEdges(double seconds) {
    // Capping at half the buffer keeps the two fades from overlapping in very short sounds. If n
    // is 0 the loop, and with it the division by n, is skipped.
    const std::size_t n = std::min(sampleCount(seconds), samples_.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        samples_[i] *= k;
        samples_[samples_.size() - 1 - i] *= k;
    }
}

Sound tone(double seconds, double from, double to, Wave wave, const Envelope& envelope, double gain) {
    Sound sound(seconds);
    auto& s = sound.samples();
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Equal times give equal pitch ratios: from 300 to 1200 Hz the midpoint is 600. Both ends
        // must be above zero.
        const double f = from * std::pow(to / from, t / seconds);
        // Phase is accumulated because the frequency changes; computing it as f * t would bend the
        // glide to wrong pitches.
        phase += f / kSampleRate;
        s[i] = static_cast<float>(gain * envelopeAt(envelope, t, seconds) * waveAt(wave, phase));
    }
    return sound;
}

// Higher partials die sooner: in a 0.4 second bell the first falls to 1/e after 0.14 seconds, the
// last after 0.021. The levels sum to 1.88, so dividing by 1.9 keeps the result within `gain`.
// There is no release; about 6% of the first partial remains at the end, left for fadeEdges().
// Frequencies above roughly 4060 Hz would push the 5.43 partial past half the sample rate and
// alias.
Sound bell(double seconds, double frequency, double gain) {
    struct Partial {
        double ratio, level, decay;
    };
    const Partial partials[] = {
        {1, 1, 1.0}, {2.0, 0.45, 0.55}, {3.01, 0.25, 0.35}, {4.2, 0.12, 0.22}, {5.43, 0.06, 0.15}};
    Sound sound(seconds);
    auto& s = sound.samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        for (const Partial& p : partials)
            v += p.level * std::exp(-t / (p.decay * seconds * 0.35)) *
                 std::sin(kTau * frequency * p.ratio * t);
        const double attack = std::min(1.0, t / 0.002);
        s[i] = static_cast<float>(gain * attack * v / 1.9);
    }
    return sound;
}

Sound noise(double seconds, double from, double to, const Envelope& envelope, std::uint64_t seed,
            double gain) {
    Sound sound(seconds);
    auto& s = sound.samples();
    Random rnd(seed);
    double state = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double cutoff = from * std::pow(to / from, t / seconds);
        // Share of the distance to the new random value covered in one sample: about 0.35 at 3000
        // Hz and 0.82 at 12000. It is recomputed each time because the cutoff glides.
        const double k = 1 - std::exp(-kTau * cutoff / kSampleRate);
        state += k * (rnd.signedUnit() - state);
        s[i] = static_cast<float>(gain * envelopeAt(envelope, t, seconds) * state);
    }
    return sound;
}

double note(double semitones) {
    return 440.0 * std::pow(2.0, semitones / 12.0);
}

} // namespace assetgen
