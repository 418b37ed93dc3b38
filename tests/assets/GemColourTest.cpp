/*
 * Measures how different the gem pictures look from each other, for normal sight and for three
 * simulated kinds of colour blindness. A gem's frame is found in its atlas and averaged in linear
 * RGB, the mean passes through a vision matrix, and the result is converted to L*a*b*, where the
 * distance of two colours is compared with a limit. The averaging and both matrix steps work on
 * linear light, so sRGB bytes are decoded first.
 */
#include "ResourceReaders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace velmora::testing {
namespace {

using Vec3 = std::array<double, 3>;

// Takes a channel from 0 to 1, not a byte. A middle value of 0.5 becomes about 0.214.
double toLinear(double srgb) {
    return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

// The mean colour of a gem frame's painted pixels, as the player sees it (linear RGB).
Vec3 meanColour(const std::string& frameName) {
    const auto frames = allAtlasFrames();
    const auto found = frames.find(frameName);
    if (found == frames.end()) {
        ADD_FAILURE() << frameName << " is in no atlas";
        // Black is returned after the failure is recorded, so the caller goes on and still
        // compares the other gems.
        return {};
    }
    const auto image = readPng(resources() / "Textures" / (found->second.atlas + ".png"));
    if (!image) {
        ADD_FAILURE() << "the atlas of " << frameName << " is unreadable";
        return {};
    }
    const Rect r = found->second.frame;
    Vec3 sum{};
    double weight = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const unsigned char* p = image->pixel(x, y);
            const double alpha = p[3] / 255.0;
            // Weighting by alpha lets soft edges count for less: 0.8 at full alpha and 0.2 at half
            // alpha average to (0.8 + 0.1) / 1.5 = 0.6.
            for (int c = 0; c < 3; ++c)
                sum[static_cast<std::size_t>(c)] += alpha * toLinear(p[c] / 255.0);
            weight += alpha;
        }
    // A fully transparent frame has no weight; dividing by 1 then gives black instead of NaN.
    for (double& channel : sum)
        channel /= weight > 0 ? weight : 1;
    return sum;
}

// The simulation can leave the displayable range, so the result is clamped: under the protanopia
// matrix pure green gives red 1.05, cut to 1, and pure blue gives red -0.2, cut to 0.
Vec3 times(const std::array<Vec3, 3>& m, const Vec3& v) {
    Vec3 out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0, 1.0);
    return out;
}

// CIE L*a*b* (D65) of a linear RGB colour.
Vec3 lab(const Vec3& rgb) {
    const std::array<Vec3, 3> toXyz{
        {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
    Vec3 xyz{};
    for (std::size_t i = 0; i < 3; ++i)
        xyz[i] = toXyz[i][0] * rgb[0] + toXyz[i][1] * rgb[1] + toXyz[i][2] * rgb[2];
    const Vec3 white{0.95047, 1.0, 1.08883};
    // Near black a straight line replaces the cube root, whose slope grows without bound towards
    // zero. The two pieces meet at 216/24389, about 0.0089.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The plain Euclidean distance in L*a*b*.
double deltaE(const Vec3& a, const Vec3& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

struct Vision {
    const char* name;
    std::array<Vec3, 3> simulate; // on linear RGB (Machado, Oliveira and Fernandes 2009, full severity)
    double leastDeltaE; // the closest two gems were this far apart before they were spread in lightness
};

const std::array<Vision, 4> kVisions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 29.9},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
     16.6},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
     14.2},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
     15.7},
}};

// Seven gem colours a player tells apart by lightness alone, and still apart under each kind of
// colour blindness.
TEST(GemColours, DifferInLightnessAndUnderColourBlindVision) {
    std::array<Vec3, 7> gems{};
    for (int type = 1; type <= 7; ++type)
        gems[static_cast<std::size_t>(type - 1)] = meanColour("game_block_" + std::to_string(type) + ".png");
    for (const Vision& vision : kVisions) {
        SCOPED_TRACE(vision.name);
        for (std::size_t i = 0; i < gems.size(); ++i) {
            const Vec3 a = lab(times(vision.simulate, gems[i]));
            // Starting after i takes each pair once, which makes 21 pairs for each kind of vision.
            for (std::size_t j = i + 1; j < gems.size(); ++j) {
                const Vec3 b = lab(times(vision.simulate, gems[j]));
                const std::string pair = "gems " + std::to_string(i + 1) + " and " + std::to_string(j + 1);
                if (std::string(vision.name) == "normal") {
                    // The gap in lightness alone is required only for normal sight; the simulated
                    // kinds are held to the full distance.
                    EXPECT_GE(std::abs(a[0] - b[0]), 8) << pair << ": L* " << a[0] << " and " << b[0];
                }
                EXPECT_GE(deltaE(a, b), vision.leastDeltaE) << pair;
            }
        }
    }
}

} // namespace
} // namespace velmora::testing
