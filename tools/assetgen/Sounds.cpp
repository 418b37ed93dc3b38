/*
 * Builds short game effects by layering tones, bells and filtered noise in one buffer. The first
 * buffer of a recipe fixes its length, later layers are added at offsets in seconds, and
 * finished() then sets the loudness and softens both ends. Gains inside a recipe are therefore
 * relative to each other. Callers reach the recipes through the table from soundRecipes(), and
 * nothing is synthesised until they call an entry's make.
 */
#include "Sounds.h"

#include <cmath>

namespace assetgen {
namespace {

// Semitones above A4 of the notes used below.
constexpr double G4 = -2, C5 = 3, E5 = 7, G5 = 10, C6 = 15, D6 = 17, E6 = 19, G6 = 22, A6 = 24, C7 = 27;

constexpr double kPeak = 0.8; // about -2 dBFS: room for the encoder's ripple

// Layers may sum past 1 while a recipe is being mixed, so scaling has to wait until the last layer
// is in. The fades come afterwards and can only lower samples, which keeps the peak within kPeak.
Sound finished(Sound s) {
    s.normalise(kPeak);
    s.fadeEdges();
    return s;
}

// Starts one bell of `ring` seconds every `step` seconds. `seconds` should cover the last start
// plus `ring`, because mix() drops whatever runs past the end: four notes at step 0.08 start the
// last at 0.24, and a ring of 0.45 ends at 0.69.
Sound arpeggio(double seconds, std::initializer_list<double> notes, double step, double ring,
               double gain = 1) {
    Sound s(seconds);
    double at = 0;
    for (double n : notes) {
        s.mix(bell(ring, note(n)), at, gain);
        at += step;
    }
    return s;
}

Sound clickBtn() {
    Sound s = tone(0.07, 1500, 900, Wave::Sine, {0.001, 0.05, 0, 0.01});
    s.mix(noise(0.02, 7000, 3000, {0.001, 0.015, 0, 0.004}, 1), 0, 0.35);
    return finished(s);
}

Sound startGame() {
    Sound s = arpeggio(0.75, {C5, E5, G5, C6}, 0.08, 0.45);
    // Enters at 0.24 together with the fourth bell and holds the same C6 under it, ending at 0.74,
    // just inside the buffer.
    s.mix(tone(0.5, note(C6), note(C6), Wave::Triangle, {0.02, 0.3, 0.2, 0.15}), 0.24, 0.25);
    s.mix(noise(0.4, 3000, 9000, {0.05, 0.3, 0, 0.05}, 2), 0.2, 0.12);
    return finished(s);
}

Sound dropBack() {
    Sound s = tone(0.25, 620, 240, Wave::Triangle, {0.005, 0.18, 0, 0.05});
    s.mix(noise(0.2, 2500, 600, {0.02, 0.15, 0, 0.03}, 3), 0, 0.3);
    return finished(s);
}

Sound dropDown() {
    Sound s = tone(0.16, 230, 110, Wave::Sine, {0.001, 0.12, 0, 0.03});
    s.mix(tone(0.035, 1300, 900, Wave::Triangle, {0.001, 0.03, 0, 0.005}), 0, 0.45);
    s.mix(noise(0.05, 2500, 800, {0.001, 0.04, 0, 0.01}, 4), 0, 0.5);
    return finished(s);
}

Sound clearLine() {
    // Sweeps up two octaves, 600 to 2400 Hz, while the two bells land on the way.
    Sound s = tone(0.5, 600, 2400, Wave::Triangle, {0.01, 0.42, 0, 0.07}, 0.6);
    s.mix(bell(0.4, note(E6)), 0.05, 0.5);
    s.mix(bell(0.4, note(G6)), 0.12, 0.5);
    s.mix(noise(0.45, 2000, 9000, {0.02, 0.4, 0, 0.03}, 5), 0, 0.3);
    return finished(s);
}

Sound good() {
    return finished(arpeggio(0.6, {C6, E6}, 0.1, 0.5));
}
Sound great() {
    return finished(arpeggio(0.75, {C6, E6, G6}, 0.09, 0.55));
}

Sound amazing() {
    Sound s = arpeggio(1.15, {C6, E6, G6, C7}, 0.08, 0.85);
    // Each held note drifts up by 0.3% over its length, so it beats slowly against the steady
    // bells. The chord enters at 0.3, after the last bell has started at 0.24.
    for (double n : {C6, E6, G6})
        s.mix(tone(0.8, note(n), note(n) * 1.003, Wave::Triangle, {0.05, 0.4, 0.3, 0.35}), 0.3, 0.12);
    s.mix(noise(0.7, 5000, 12000, {0.1, 0.5, 0, 0.1}, 6), 0.3, 0.15);
    return finished(s);
}

Sound newRecord() {
    Sound s(1.35);
    const double notes[] = {G5, C6, E6};
    // Notes start at 0, 0.15 and 0.3. Each lasts 0.17, so it overlaps the next by 0.02 and leaves
    // no gap; the chord below takes the following slot at 0.45.
    for (int i = 0; i < 3; ++i) {
        s.mix(tone(0.17, note(notes[i]), note(notes[i]), Wave::Square, {0.01, 0.1, 0.5, 0.05}), i * 0.15,
              0.35);
        s.mix(bell(0.3, note(notes[i])), i * 0.15, 0.5);
    }
    for (double n : {G6, E6, C6})
        s.mix(tone(0.85, note(n), note(n), Wave::Square, {0.02, 0.3, 0.45, 0.4}), 0.45, 0.2);
    s.mix(bell(0.85, note(G6)), 0.45, 0.6);
    s.mix(noise(0.8, 4000, 12000, {0.05, 0.6, 0, 0.1}, 7), 0.45, 0.12);
    return finished(s);
}

Sound revive() {
    Sound s = tone(0.9, 300, 1200, Wave::Sine, {0.1, 0.6, 0.2, 0.2}, 0.5);
    // The last bell starts at 0.1 + 4 * 0.12 = 0.58 and is cut at 0.9, before its 0.4 seconds are
    // over. The closing fade in finished() smooths that cut.
    s.mix(arpeggio(0.9, {C5, E5, G5, C6, E6}, 0.12, 0.4), 0.1, 0.7);
    s.mix(noise(0.8, 1500, 8000, {0.2, 0.5, 0, 0.1}, 8), 0, 0.12);
    return finished(s);
}

Sound gameOver() {
    Sound s(1.35);
    const double notes[] = {G5, E5, C5, G4};
    for (int i = 0; i < 4; ++i) {
        // The last note is longer and sags by 3% in pitch. It starts at 0.54 and ends at 1.34, so
        // the buffer of 1.35 just holds it. Decay and release are fractions of the length, which
        // keeps the envelope's shape the same for both lengths.
        const double length = i == 3 ? 0.8 : 0.3;
        s.mix(tone(length, note(notes[i]), note(notes[i]) * (i == 3 ? 0.97 : 1.0), Wave::Triangle,
                   {0.01, length * 0.6, 0.3, length * 0.35}),
              i * 0.18, 0.8);
    }
    return finished(s);
}

Sound increaseScore() {
    Sound s(0.9);
    const int ticks = 14;
    for (int i = 0; i < ticks; ++i) {
        // Spreads one octave over the ticks in equal ratios: 900 Hz at i = 0, about 1273 at i = 7
        // and about 1713 at i = 13, so 1800 itself is not reached.
        const double f = 900 * std::pow(2.0, static_cast<double>(i) / ticks);
        s.mix(tone(0.04, f, f, Wave::Triangle, {0.001, 0.03, 0, 0.008}), i * 0.06, 0.8);
    }
    return finished(s);
}

// Adds a quieter bell an octave higher (12 semitones) for brightness. The five star sounds pass
// rising notes, so playing them in order climbs a scale.
Sound starNote(double n) {
    Sound s = bell(0.35, note(n));
    s.mix(bell(0.3, note(n + 12)), 0.0, 0.25);
    return finished(s);
}
Sound star1() {
    return starNote(C6);
}
Sound star2() {
    return starNote(D6);
}
Sound star3() {
    return starNote(E6);
}
Sound star4() {
    return starNote(G6);
}
Sound star5() {
    return starNote(A6);
}

Sound starEnough() {
    Sound s(0.75);
    // All four bells start at 0, so they sound as one chord and not as an arpeggio.
    for (double n : {C6, E6, G6, C7})
        s.mix(bell(0.7, note(n)), 0, 0.5);
    s.mix(noise(0.6, 5000, 12000, {0.05, 0.45, 0, 0.1}, 9), 0.02, 0.2);
    return finished(s);
}

Sound startRotate() {
    Sound s = noise(0.45, 500, 4000, {0.08, 0.3, 0, 0.07}, 10);
    s.mix(tone(0.4, 400, 1600, Wave::Triangle, {0.03, 0.3, 0, 0.07}), 0.02, 0.35);
    return finished(s);
}

Sound bomb() {
    // A falling cutoff turns the burst from bright to dull. The low sine adds the thump, and the
    // brief high noise adds a crackle at the start.
    Sound s = noise(1.0, 3000, 150, {0.002, 0.55, 0, 0.4}, 11);
    s.mix(tone(0.45, 95, 38, Wave::Sine, {0.002, 0.35, 0, 0.08}), 0, 0.9);
    s.mix(noise(0.35, 9000, 4000, {0.001, 0.25, 0, 0.08}, 12), 0.02, 0.25);
    return finished(s);
}

} // namespace

// The recipe functions are local to this source, so a new sound needs both a function and a row
// here. The name also decides the output file name.
std::vector<SoundRecipe> soundRecipes() {
    return {{"clickBtn", clickBtn},
            {"startGame", startGame},
            {"dropBack", dropBack},
            {"dropDown", dropDown},
            {"clearLine", clearLine},
            {"good", good},
            {"great", great},
            {"amazing", amazing},
            {"newRecord", newRecord},
            {"revive", revive},
            {"gameOver", gameOver},
            {"increaseScore", increaseScore},
            {"star1", star1},
            {"star2", star2},
            {"star3", star3},
            {"star4", star4},
            {"star5", star5},
            {"starEnough", starEnough},
            {"startRotate", startRotate},
            {"bomb", bomb}};
}

} // namespace assetgen
