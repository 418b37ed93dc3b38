/*
 * Checks the packed sprite sheets down to their pixels: each property list is read together with
 * its PNG once for the suite, and the tests compare the frame rectangles with the decoded sheet
 * and with the sizes and names in the asset catalogue. The atlas tests share that one static
 * vector and find a particular frame by name through a lookup that may return null. The stretch
 * measurement serves both nine-slice frames inside a sheet and the loading trough, which is a
 * picture of its own. The loading picture tests read their PNG files directly and need no fixture.
 */
#include "AssetCatalog.h"
#include "ResourceReaders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace velmora::testing {
namespace {

struct Atlas {
    std::string name;
    AtlasList list;
    Image image;
};

class AtlasTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the sheets are decoded a single time and
    // the tests only read them.
    static void SetUpTestSuite() {
        atlases_ = new std::vector<Atlas>;
        for (const std::string& name : atlasNames()) {
            auto list = readAtlasList(resources() / "Textures" / (name + ".plist"), name);
            auto image = readPng(resources() / "Textures" / (name + ".png"));
            // A sheet with either half unreadable is left out here without a failure; the count
            // check in the first test reports it. The other loops cover only what was loaded.
            if (list && image)
                atlases_->push_back({name, *list, *image});
        }
    }
    static void TearDownTestSuite() {
        delete atlases_;
        atlases_ = nullptr;
    }
    // Gives the first atlas that lists the frame, or null when none does, so callers assert before
    // using it. The pointer leads into the shared vector and is valid until the suite is torn
    // down.
    static const Atlas* atlasOf(const std::string& frame) {
        for (const Atlas& a : *atlases_)
            if (a.list.frames.count(frame))
                return &a;
        return nullptr;
    }
    static std::vector<Atlas>* atlases_;
};

std::vector<Atlas>* AtlasTest::atlases_ = nullptr;

TEST_F(AtlasTest, FiveAtlasesReadWithMatchingTextures) {
    // The count is written out, so a change in the number of atlases must be made here as well as
    // in atlasNames().
    ASSERT_EQ(atlases_->size(), 5u) << "an atlas list or texture is missing or unreadable";
    for (const Atlas& a : *atlases_) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.list.format, 2);
        EXPECT_EQ(a.list.textureFileName, a.name + ".png");
        EXPECT_EQ(a.list.width, a.image.width);
        EXPECT_EQ(a.list.height, a.image.height);
        EXPECT_LE(a.image.width, 2048);
        EXPECT_LE(a.image.height, 2048);
        EXPECT_FALSE(a.list.frames.empty());
    }
}

TEST_F(AtlasTest, EveryNamedFrameIsInExactlyOneAtlas) {
    for (const std::string& frame : requiredFrames()) {
        int found = 0;
        for (const Atlas& a : *atlases_)
            found += static_cast<int>(a.list.frames.count(frame));
        // A map counts a key as 0 or 1, so the sum is the number of sheets holding the frame: 0
        // means it was never packed, 2 means that a lookup by name depends on the order of the
        // atlases.
        EXPECT_EQ(found, 1) << frame;
    }
}

TEST_F(AtlasTest, FramesLieInsideTheirSheetWithoutOverlapAndArePainted) {
    for (const Atlas& a : *atlases_) {
        std::vector<std::pair<std::string, Rect>> placed;
        for (const auto& [name, f] : a.list.frames) {
            SCOPED_TRACE(a.name + " / " + name);
            const Rect r = f.frame;
            // Frames are stored upright and untrimmed, so the rectangle in the sheet has the size
            // of the source picture.
            EXPECT_FALSE(f.rotated);
            EXPECT_EQ(f.sourceWidth, r.w);
            EXPECT_EQ(f.sourceHeight, r.h);
            // These are assertions because the pixel loop below indexes the sheet without a bounds
            // check; a rectangle outside it would read past the buffer.
            ASSERT_GT(r.w, 0);
            ASSERT_GT(r.h, 0);
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.w, a.image.width);
            ASSERT_LE(r.y + r.h, a.image.height);
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching is allowed: a frame at x 0 with width 10 passes beside one at x 10.
            // Comparing with earlier frames only tests each pair once.
            for (const auto& [other, o] : placed)
                EXPECT_TRUE(r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y)
                    << "overlaps " << other;
            placed.emplace_back(name, r);
            int opaque = 0;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    opaque += a.image.alphaAt(x, y) > 128;
            EXPECT_GT(opaque, 0) << "the frame's area of the sheet is empty";
        }
    }
}

// Filtering at a frame's edge (a stretched mask, a scaled sprite) samples one pixel beyond it; that
// pixel must repeat the frame's own edge, not a neighbour or transparent padding.
TEST_F(AtlasTest, FrameEdgesAreRepeatedAroundEachFrame) {
    for (const Atlas& a : *atlases_)
        for (const auto& [name, f] : a.list.frames) {
            const Rect r = f.frame;
            // The checks below read one pixel beyond each side, so that pixel must exist. In a
            // sheet 100 wide, x + w may be 99 at most, since column 99 is then the one read.
            if (r.x < 1 || r.y < 1 || r.x + r.w >= a.image.width || r.y + r.h >= a.image.height) {
                ADD_FAILURE() << name << " touches the sheet's edge";
                continue;
            }
            int mismatches = 0;
            // Compares all four bytes, so a colour hidden under zero alpha must be repeated too.
            auto same = [&](int x0, int y0, int x1, int y1) {
                mismatches +=
                    !std::equal(a.image.pixel(x0, y0), a.image.pixel(x0, y0) + 4, a.image.pixel(x1, y1));
            };
            // For a frame at x 10 with width 5, column 9 is compared with 10 and column 15 with
            // 14. The four diagonal corner pixels are not compared.
            for (int y = r.y; y < r.y + r.h; ++y) {
                same(r.x - 1, y, r.x, y);
                same(r.x + r.w, y, r.x + r.w - 1, y);
            }
            for (int x = r.x; x < r.x + r.w; ++x) {
                same(x, r.y - 1, x, r.y);
                same(x, r.y + r.h, x, r.y + r.h - 1);
            }
            EXPECT_EQ(mismatches, 0) << a.name << " / " << name;
        }
}

TEST_F(AtlasTest, SizesFixedByChildPositions) {
    for (const ExactSize& size : exactSizes()) {
        const Atlas* a = atlasOf(size.frame);
        ASSERT_NE(a, nullptr) << size.frame;
        const AtlasFrame& f = a->list.frames.at(size.frame);
        EXPECT_EQ(f.sourceWidth, size.width) << size.frame;
        EXPECT_EQ(f.sourceHeight, size.height) << size.frame;
    }
}

// Largest difference, in premultiplied channels, between the pixels inside the centre rectangle's
// columns of each row and the row's first centre pixel (and likewise down each column). A nine-slice
// stretches exactly that band, so it must be uniform or the stretched picture distorts.
int stretchError(const Image& image, const Rect& r, double cx, double cy, double cw, double ch) {
    // Premultiplying makes colour count only as far as it is visible: red 200 gives 100 at alpha
    // 128 and 0 at alpha 0.
    auto premultiplied = [&](int x, int y, int c) {
        const unsigned char* p = image.pixel(r.x + x, r.y + y);
        return c == 3 ? p[3] : p[c] * p[3] / 255;
    };
    // The start is rounded down and the end up, so partly covered pixels belong to the band. With
    // width 64, start 0.4 and size 0.1, the band is 25.6 to 32, which gives columns 25 to 31.
    const int x0 = static_cast<int>(cx * r.w), x1 = static_cast<int>(std::ceil((cx + cw) * r.w));
    const int y0 = static_cast<int>(cy * r.h), y1 = static_cast<int>(std::ceil((cy + ch) * r.h));
    int worst = 0;
    for (int c = 0; c < 4; ++c) {
        // All rows are walked, not just those of the centre, because the top and bottom strips of
        // a nine-slice are stretched sideways as well.
        for (int y = 0; y < r.h; ++y)
            for (int x = x0; x < x1; ++x)
                worst = std::max(worst, std::abs(premultiplied(x, y, c) - premultiplied(x0, y, c)));
        for (int x = 0; x < r.w; ++x)
            for (int y = y0; y < y1; ++y)
                worst = std::max(worst, std::abs(premultiplied(x, y, c) - premultiplied(x, y0, c)));
    }
    return worst;
}

TEST_F(AtlasTest, NineSliceFramesStretchWithoutDistortion) {
    for (const NineSlice& slice : nineSlices()) {
        const Atlas* a = atlasOf(slice.frame);
        ASSERT_NE(a, nullptr) << slice.frame;
        EXPECT_LE(
            stretchError(a->image, a->list.frames.at(slice.frame).frame, slice.x, slice.y, slice.w, slice.h),
            3)
            << slice.frame;
    }
}

// On screens wider than 9:16 the top band stands free over the background: it must be ornament that
// ends inside its frame (clear outer columns), not a fill whose edges show as a dark rectangle.
TEST_F(AtlasTest, TopBandIsOrnamentEndingInsideItsFrame) {
    const Atlas* a = atlasOf("game_dcr_top.png");
    ASSERT_NE(a, nullptr);
    const AtlasFrame& f = a->list.frames.at("game_dcr_top.png");
    ASSERT_FALSE(f.rotated);
    const Rect r = f.frame;
    // The strongest alpha in the column, so a single painted pixel is enough to make an outer
    // column fail.
    auto columnAlpha = [&](int x) {
        int most = 0;
        for (int y = 0; y < r.h; ++y)
            most = std::max(most, static_cast<int>(a->image.alphaAt(r.x + x, r.y + y)));
        return most;
    };
    // Tests a fortieth of the width on each side: 10 columns at either end of a frame 400 wide.
    for (int x = 0; x < r.w / 40; ++x) {
        EXPECT_LE(columnAlpha(x), 8) << "column " << x;
        EXPECT_LE(columnAlpha(r.w - 1 - x), 8) << "column " << r.w - 1 - x;
    }
    // Without this an entirely empty picture would pass the checks for clear edges and for low
    // coverage.
    EXPECT_GE(columnAlpha(r.w / 2), 200);
    int solid = 0;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            solid += a->image.alphaAt(r.x + x, r.y + y) > 160;
    EXPECT_LT(solid, r.w * r.h / 5) << "the band is a fill, not an ornament";
}

TEST(LoadingPictures, ExistAsPictures) {
    for (const std::string& file : loadingFiles()) {
        auto image = readPng(resources() / "Textures" / "Loading" / file);
        ASSERT_TRUE(image) << file;
        EXPECT_GT(image->width, 4) << file;
        EXPECT_GT(image->height, 4) << file;
    }
    auto background = readPng(resources() / "Textures" / "Loading" / "game_main_bg.png");
    ASSERT_TRUE(background);
    EXPECT_EQ(background->height, 1280);
    // The trough is stretched to 564 x 75, so it must not be larger than that.
    auto trough = readPng(resources() / "Textures" / "Loading" / "game_loading_bg.png");
    ASSERT_TRUE(trough);
    EXPECT_LE(trough->width, 564);
    EXPECT_LE(trough->height, 75);
}

TEST(LoadingPictures, TroughStretchesWithoutDistortion) {
    auto trough = readPng(resources() / "Textures" / "Loading" / "game_loading_bg.png");
    ASSERT_TRUE(trough);
    // The rectangle is the whole picture, as the trough has a file to itself.
    EXPECT_LE(stretchError(*trough, {0, 0, trough->width, trough->height}, 0.4, 0.4, 0.1, 0.1), 3);
}

} // namespace
} // namespace velmora::testing
