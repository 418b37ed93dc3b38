#pragma once

#include "Color.h"

#include <array>

namespace assetgen {

// The night behind everything.
inline constexpr Rgba kNightTop = rgb(0x140f3c);
inline constexpr Rgba kNightMid = rgb(0x26185e);
inline constexpr Rgba kNightBottom = rgb(0x3a1a6e);
inline constexpr Rgba kNightInk = rgb(0x0c0826);

// Trim colours.
inline constexpr Rgba kGold = rgb(0xffc94a);
inline constexpr Rgba kGoldLight = rgb(0xfff1b0);
inline constexpr Rgba kGoldDark = rgb(0xb8701a);
inline constexpr Rgba kViolet = rgb(0x7a4fe0);
inline constexpr Rgba kVioletLight = rgb(0xb99cff);
inline constexpr Rgba kVioletDark = rgb(0x2e1a70);
inline constexpr Rgba kGreen = rgb(0x3ccf5a);
inline constexpr Rgba kGreenDark = rgb(0x147a35);
inline constexpr Rgba kPurple = rgb(0x9a55e8);
inline constexpr Rgba kPurpleDark = rgb(0x4a2096);
inline constexpr Rgba kRed = rgb(0xf0485a);
inline constexpr Rgba kRedDark = rgb(0x8c1830);

// The engraved motif at the heart of a gem: a second cue besides colour.
enum class GemMotif { None, Diamond, Circle, Triangle, Octagon, Cross, Star, Heart };

// The seven gem colours, block types 1 to 7. Besides the hue they step through lightness
// (yellow lightest, blue darkest) and each carries its own motif, so that they stay apart for
// colour-blind players too.
struct GemColor {
    Rgba base;
    Rgba light;
    Rgba dark;
    GemMotif motif = GemMotif::None;
};

inline constexpr std::array<GemColor, 7> kGems{{
    {rgb(0xc00c30), rgb(0xff7a88), rgb(0x64041a), GemMotif::Diamond},  // ruby
    {rgb(0xff8818), rgb(0xffc870), rgb(0x9a3e00), GemMotif::Circle},   // amber
    {rgb(0xffe440), rgb(0xfff8b8), rgb(0xa88400), GemMotif::Triangle}, // citrine
    {rgb(0x20b060), rgb(0x90f0b0), rgb(0x08582a), GemMotif::Octagon},  // emerald
    {rgb(0x48d8f8), rgb(0xc0f6ff), rgb(0x0a6a94), GemMotif::Cross},    // aquamarine
    {rgb(0x2a44d8), rgb(0x98a8ff), rgb(0x0c1870), GemMotif::Star},     // sapphire
    {rgb(0xcc6cf4), rgb(0xf0c0ff), rgb(0x6a1c90), GemMotif::Heart},    // amethyst
}};

inline const GemColor& gemColor(int type) {
    return kGems[static_cast<std::size_t>((type - 1) % 7)];
}

} // namespace assetgen
