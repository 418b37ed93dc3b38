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

// The seven gem colours, block types 1 to 7. Besides the hue they step through lightness, at least
// 8 L* apart as painted (sapphire, ruby, amethyst, emerald, amber, aquamarine, citrine from dark to
// light), and each carries its own motif, so that they stay apart for colour-blind players too.
struct GemColor {
    Rgba base;
    Rgba light;
    Rgba dark;
    GemMotif motif = GemMotif::None;
};

inline constexpr std::array<GemColor, 7> kGems{{
    {rgb(0xb80a2e), rgb(0xf87080), rgb(0x5c0418), GemMotif::Diamond},  // ruby
    {rgb(0xffa838), rgb(0xffda96), rgb(0xac4e00), GemMotif::Circle},   // amber
    {rgb(0xfff672), rgb(0xfffde4), rgb(0xcaa800), GemMotif::Triangle}, // citrine
    {rgb(0x20b060), rgb(0x90f0b0), rgb(0x08582a), GemMotif::Octagon},  // emerald
    {rgb(0x66eaff), rgb(0xd4fbff), rgb(0x1684ac), GemMotif::Cross},    // aquamarine
    {rgb(0x182490), rgb(0x6070d6), rgb(0x060a48), GemMotif::Star},     // sapphire
    {rgb(0xa84ee0), rgb(0xdca4ff), rgb(0x541482), GemMotif::Heart},    // amethyst
}};

inline const GemColor& gemColor(int type) {
    return kGems[static_cast<std::size_t>((type - 1) % 7)];
}

} // namespace assetgen
