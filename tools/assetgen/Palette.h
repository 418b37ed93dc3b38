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

// The seven gem colours, block types 1 to 7. Besides the hue they step through lightness
// (yellow lightest, blue darkest) so that they stay apart for colour-blind players.
struct GemColor {
    Rgba base;
    Rgba light;
    Rgba dark;
};

inline constexpr std::array<GemColor, 7> kGems{{
    {rgb(0xe8283c), rgb(0xff8a8a), rgb(0x7a0a22)}, // ruby
    {rgb(0xff8c1a), rgb(0xffc870), rgb(0xa34300)}, // amber
    {rgb(0xffdc2e), rgb(0xfff7b0), rgb(0xb08a00)}, // citrine
    {rgb(0x2cc24e), rgb(0x9af0a0), rgb(0x0b6426)}, // emerald
    {rgb(0x3ad2f2), rgb(0xb8f4ff), rgb(0x0b6f9a)}, // aquamarine
    {rgb(0x3a5cf0), rgb(0x9cb0ff), rgb(0x10207e)}, // sapphire
    {rgb(0xd050e8), rgb(0xf4b0ff), rgb(0x6a1488)}, // amethyst
}};

inline const GemColor& gemColor(int type) {
    return kGems[static_cast<std::size_t>((type - 1) % 7)];
}

} // namespace assetgen
