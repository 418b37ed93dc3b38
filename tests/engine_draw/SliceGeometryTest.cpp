/*
 * Checks the geometry behind stretched and partly shown pictures, without textures or nodes. The
 * nine-slice tests compare source regions with target rectangles, from a plain stretch through
 * shrunken borders to a piece clipped for a trimmed picture. The progress bar cases run one
 * comparison over a table of midpoints, rates and percentages.
 */
#include "engine/draw/SliceGeometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NineSliceGeometryTest, CornersKeepTheirSizeWhenStretched) {
    // A 100 x 80 picture, centre (0.4, 0.4, 0.1, 0.1): borders 40 left, 50 right, 32 top, 40 bottom.
    const std::vector<SlicePiece> pieces =
        nineSlicePieces(Size(100, 80), Rect(0.4f, 0.4f, 0.1f, 0.1f), Size(720, 720));
    ASSERT_EQ(pieces.size(), 9u);
    // Bottom-left, bottom-right, top-left and top-right corners, in the order rows bottom to top.
    const SlicePiece& bl = pieces[0];
    const SlicePiece& br = pieces[2];
    const SlicePiece& tl = pieces[6];
    const SlicePiece& tr = pieces[8];
    // Regions have y pointing up although the centre is given from the top, so the bottom border
    // is 80 - 32 - 8 = 40 high.
    EXPECT_EQ(bl.region, Rect(0, 0, 40, 40));
    EXPECT_EQ(bl.target, Rect(0, 0, 40, 40));
    EXPECT_EQ(br.region, Rect(50, 0, 50, 40));
    // The right column starts at 720 - 50 = 670, and the top row below at 720 - 32 = 688.
    EXPECT_EQ(br.target, Rect(670, 0, 50, 40));
    EXPECT_EQ(tl.region, Rect(0, 48, 40, 32));
    EXPECT_EQ(tl.target, Rect(0, 688, 40, 32));
    EXPECT_EQ(tr.region, Rect(50, 48, 50, 32));
    EXPECT_EQ(tr.target, Rect(670, 688, 50, 32));
    // The centre takes up the rest.
    EXPECT_EQ(pieces[4].target, Rect(40, 40, 630, 648));
    EXPECT_EQ(pieces[4].region, Rect(40, 40, 10, 8));
}

TEST(NineSliceGeometryTest, WholePictureIsTheStretchablePart) {
    // A centre covering everything and one without any size both mean there are no borders, so a
    // single piece is stretched.
    for (const Rect& centre : {Rect(0, 0, 1, 1), Rect(), Rect(0.5f, 0.5f, 0, 0)}) {
        const std::vector<SlicePiece> pieces = nineSlicePieces(Size(8, 8), centre, Size(720, 1280));
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].region, Rect(0, 0, 8, 8));
        EXPECT_EQ(pieces[0].target, Rect(0, 0, 720, 1280));
    }
}

TEST(NineSliceGeometryTest, BordersShrinkWhenTheSizeIsSmallerThanThey) {
    // 40 + 50 of border into 45: each shrinks by half and the centre vanishes.
    const std::vector<SlicePiece> pieces =
        nineSlicePieces(Size(100, 100), Rect(0.4f, 0.4f, 0.1f, 0.1f), Size(45, 200));
    // The height of 200 has room for 50 + 40 of border, so three rows remain. The middle column
    // has no width left and is dropped, giving 2 * 3 = 6 pieces.
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_EQ(pieces[0].target, Rect(0, 0, 20, 50));
    // Index 1 is now the right column, 50 / 2 = 25 wide.
    EXPECT_EQ(pieces[1].target, Rect(20, 0, 25, 50));
    EXPECT_TRUE(nineSlicePieces(Size(100, 100), Rect(0.4f, 0.4f, 0.1f, 0.1f), Size(0, 10)).empty());
}

TEST(NineSliceGeometryTest, ClippingToATrimmedPictureKeepsTheMapping) {
    const SlicePiece piece{Rect(0, 0, 40, 40), Rect(100, 100, 80, 20)};
    SlicePiece clipped;
    // The piece maps 40 x 40 onto 80 x 20, a scale of 2 across and 0.5 up. Cutting 10 from the
    // left and 20 from the bottom therefore moves the target to 100 + 20 = 120 and 100 + 10 = 110.
    ASSERT_TRUE(clipPiece(piece, Rect(10, 20, 100, 100), clipped));
    EXPECT_EQ(clipped.region, Rect(10, 20, 30, 20));
    EXPECT_EQ(clipped.target, Rect(120, 110, 60, 10));
    // The clip starts at 50, past the region's end at 40, so nothing is left to draw.
    EXPECT_FALSE(clipPiece(piece, Rect(50, 50, 10, 10), clipped));
}

// Midpoint, rate and expected rectangle are fractions of the bar's box, while percent runs from 0
// to 100.
struct BarCase {
    Vec2 midpoint;
    Vec2 rate;
    float percent;
    Rect expected;
};

class ProgressBarGeometryTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(ProgressBarGeometryTest, ShowsTheRightPartOfTheBox) {
    const BarCase& c = GetParam();
    const Rect region = progressBarRegion(c.midpoint, c.rate, c.percent);
    EXPECT_NEAR(region.minX(), c.expected.minX(), 1e-5);
    EXPECT_NEAR(region.minY(), c.expected.minY(), 1e-5);
    EXPECT_NEAR(region.size.width, c.expected.size.width, 1e-5);
    EXPECT_NEAR(region.size.height, c.expected.size.height, 1e-5);
}

// An axis with rate 0 stays fully shown. Along the other, the part grows around the midpoint: at
// midpoint 1 and 37 percent it starts at 1 - 0.37 = 0.63, and at midpoint 0.5 and 50 percent at
// 0.5 - 0.25 = 0.25.
INSTANTIATE_TEST_SUITE_P(Bars, ProgressBarGeometryTest,
                         ::testing::Values(
                             // Horizontal reveal from the left.
                             BarCase{{0, 0.5f}, {1, 0}, 0, Rect(0, 0, 0, 1)},
                             BarCase{{0, 0.5f}, {1, 0}, 37, Rect(0, 0, 0.37f, 1)},
                             BarCase{{0, 0.5f}, {1, 0}, 100, Rect(0, 0, 1, 1)},
                             // Filling from the bottom up (midpoint at the bottom edge, growth along y only).
                             BarCase{{0.5f, 0}, {0, 1}, 0, Rect(0, 0, 1, 0)},
                             BarCase{{0.5f, 0}, {0, 1}, 37, Rect(0, 0, 1, 0.37f)},
                             BarCase{{0.5f, 0}, {0, 1}, 100, Rect(0, 0, 1, 1)},
                             // From the middle outwards, and out-of-range percentages clamped.
                             BarCase{{0.5f, 0.5f}, {1, 0}, 50, Rect(0.25f, 0, 0.5f, 1)},
                             BarCase{{0, 0.5f}, {1, 0}, 250, Rect(0, 0, 1, 1)},
                             BarCase{{1, 0.5f}, {1, 0}, 37, Rect(0.63f, 0, 0.37f, 1)},
                             BarCase{{0.5f, 0}, {0, 1}, -5, Rect(0, 0, 1, 0)}));

} // namespace
} // namespace engine
