/*
 * Checks that packed sprite frame lists become frames that show the right pixels, and that the
 * frame cache registers them against a texture. The parameterised tests build a 32 x 32 atlas in
 * memory, read it through two list formats and compare the texels a frame shows with the picture
 * the atlas was made from. The format tests feed lists and strings straight to the parser. The
 * cache tests write the list, and mostly the picture too, to a temporary directory, because they
 * go through files and singletons.
 */
#include "engine/draw/FrameList.h"

#include "DrawTestSupport.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// The original 8 x 6 picture of the rotated frame; the packer trimmed it to columns 2..6 and rows
// 1..3 and stored that part turned a quarter turn clockwise at (10, 2) of the atlas.
constexpr int kOriginalW = 8;
constexpr int kOriginalH = 6;
// The colour depends on position alone, so a wrong offset, turn or flip shows up as a wrong
// colour: (2, 1) gives red 40 and green 30.
Color4B original(int x, int y) {
    return positionColor(x, y);
}

Image makeAtlas() {
    Image atlas = solidImage(32, 32, Color4B{0, 0, 0, 0});
    auto put = [&](int x, int y, Color4B c) {
        // Rows run from the top with four bytes per pixel, so (10, 2) starts at byte (2 * 32 + 10)
        // * 4 = 296.
        std::uint8_t* p = &atlas.pixels[(static_cast<std::size_t>(y) * atlas.width + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    // "plain.png": 6 x 4 at (1, 1), untrimmed.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            put(1 + x, 1 + y, original(x, y));
        }
    }
    // "rotated.png": the 5 x 3 trimmed part stored 3 wide and 5 high.
    for (int ry = 0; ry < 5; ++ry) {
        for (int rx = 0; rx < 3; ++rx) {
            // After the clockwise turn, atlas rows follow the source columns and atlas columns
            // follow the source rows from the bottom up. Atlas (10, 2) holds source (2, 3), the
            // bottom-left of the trimmed part, and atlas (12, 2) holds source (2, 1).
            put(10 + rx, 2 + ry, original(2 + ry, 1 + (2 - rx)));
        }
    }
    return atlas;
}

// The rotated frame's size is written as it was before the turn, {5,3}, although it covers 3 x 5
// atlas pixels. Its offset runs from the picture's centre to the trimmed part's centre: columns
// 2..6 centre on 4.5 against 4, hence 0.5.
constexpr const char* kFormat2 = R"(<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>plain.png</key><dict>
    <key>frame</key><string>{{1,1},{6,4}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/>
    <key>sourceColorRect</key><string>{{0,0},{6,4}}</string>
    <key>sourceSize</key><string>{6,4}</string>
  </dict>
  <key>rotated.png</key><dict>
    <key>frame</key><string>{{10,2},{5,3}}</string>
    <key>offset</key><string>{0.5,0.5}</string>
    <key>rotated</key><true/>
    <key>sourceColorRect</key><string>{{2,1},{5,3}}</string>
    <key>sourceSize</key><string>{8,6}</string>
  </dict>
  <key>outside.png</key><dict>
    <key>frame</key><string>{{30,30},{5,5}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>sourceSize</key><string>{5,5}</string>
  </dict>
  <key>broken.png</key><dict>
    <key>frame</key><string>{{1,1}}</string>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>)";

// Holds the same two usable frames with the same numbers under different keys, so one set of
// expectations serves both lists.
constexpr const char* kFormat3 = R"(<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>plain.png</key><dict>
    <key>aliases</key><array><string>plain-alias.png</string></array>
    <key>spriteOffset</key><string>{0,0}</string>
    <key>spriteSize</key><string>{6,4}</string>
    <key>spriteSourceSize</key><string>{6,4}</string>
    <key>textureRect</key><string>{{1,1},{6,4}}</string>
    <key>textureRotated</key><false/>
  </dict>
  <key>rotated.png</key><dict>
    <key>aliases</key><array/>
    <key>spriteOffset</key><string>{0.5,0.5}</string>
    <key>spriteSize</key><string>{5,3}</string>
    <key>spriteSourceSize</key><string>{8,6}</string>
    <key>textureRect</key><string>{{10,2},{5,3}}</string>
    <key>textureRotated</key><true/>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>3</integer></dict>
</dict></plist>)";

// Every pixel centre of the original box either shows the original picture's pixel or lies
// outside the trimmed part.
void expectFramePlacesPixels(const SpriteFrame& frame, const Image& atlas, bool flipX, bool flipY) {
    const Size size = frame.getOriginalSize();
    const Rect shown = frame.trimmedRect(flipX, flipY);
    const Quad quad = frame.quadFor(shown, shown, Color4B{}, AffineTransform::identity(), flipX, flipY);
    int checked = 0;
    for (int oy = 0; oy < int(size.height); ++oy) {
        for (int ox = 0; ox < int(size.width); ++ox) {
            // The frame's box has y pointing up while pictures count rows from the top, so row 0
            // of a 6 high box is sampled at y = 5.5. The half pixel aims at the pixel's centre,
            // away from its edges.
            const Vec2 point(ox + 0.5f, size.height - oy - 0.5f);
            if (!shown.containsPoint(point)) {
                continue;
            }
            // A flip mirrors the whole original box, trimmed margin included: in the 8 wide
            // picture, shown column 1 must hold source column 6.
            const int sourceX = flipX ? int(size.width) - 1 - ox : ox;
            const int sourceY = flipY ? int(size.height) - 1 - oy : oy;
            EXPECT_EQ(texelAt(atlas, quad, point), original(sourceX, sourceY))
                << "pixel " << ox << "," << oy << (flipX ? " flipX" : "") << (flipY ? " flipY" : "");
            ++checked;
        }
    }
    // Keeps the loop from passing with too few points compared: the rotated frame needs 5 * 3 = 15
    // and the plain one 6 * 4 = 24.
    EXPECT_EQ(checked, int(frame.getRect().size.width * frame.getRect().size.height));
}

class FrameListTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        atlasImage_ = makeAtlas();
        atlas_ = Texture2D::createWithImage(atlasImage_);
    }
    // The parse result is dereferenced unchecked, so each parameter has to be a well-formed
    // property list.
    std::vector<NamedFrame> parse() { return parseFrameList(*PropertyList::parse(GetParam()), atlas_); }

    Image atlasImage_;
    RefPtr<Texture2D> atlas_;
};

// Returns the first frame of that name, or null. The pointer is borrowed from the vector's entry,
// so the vector has to outlive its use.
const SpriteFrame* findFrame(const std::vector<NamedFrame>& frames, const std::string& name) {
    for (const NamedFrame& entry : frames) {
        if (entry.name == name) {
            return entry.frame.get();
        }
    }
    return nullptr;
}

TEST_P(FrameListTest, TrimmedAndRotatedFramesPlaceTheirPixels) {
    const std::vector<NamedFrame> frames = parse();
    const SpriteFrame* plain = findFrame(frames, "plain.png");
    const SpriteFrame* rotated = findFrame(frames, "rotated.png");
    ASSERT_TRUE(plain && rotated);
    EXPECT_FALSE(plain->isRotated());
    EXPECT_TRUE(rotated->isRotated());
    EXPECT_EQ(rotated->getOriginalSize(), Size(kOriginalW, kOriginalH));
    // The part ends after row 3, so its bottom edge is 6 - 4 = 2 above the box's bottom. The
    // offset agrees: (6 - 3) / 2 + 0.5 = 2.
    EXPECT_EQ(rotated->trimmedRect(), Rect(2, 2, 5, 3));
    for (const bool flipX : {false, true}) {
        for (const bool flipY : {false, true}) {
            expectFramePlacesPixels(*plain, atlasImage_, flipX, flipY);
            expectFramePlacesPixels(*rotated, atlasImage_, flipX, flipY);
        }
    }
}

TEST_P(FrameListTest, LeavesOutEntriesThatAreBrokenOrOutsideTheTexture) {
    const std::vector<NamedFrame> frames = parse();
    // In the format 2 list, outside.png reaches 30 + 5 = 35 in a 32 pixel atlas, and broken.png
    // gives two numbers where a frame needs four. Such entries are dropped one by one, without
    // spoiling the rest of the list.
    EXPECT_EQ(findFrame(frames, "outside.png"), nullptr);
    EXPECT_EQ(findFrame(frames, "broken.png"), nullptr);
    EXPECT_TRUE(parseFrameList(*PropertyList::parse(GetParam()), nullptr).empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, FrameListTest, ::testing::Values(kFormat2, kFormat3));

// This format gives each number its own key, and the list has no metadata to state a format. The
// negative original height of -7 is read as 7.
TEST(FrameListFormatTest, ReadsFormatZeroAndAliases) {
    const RefPtr<Texture2D> texture = Texture2D::createWithImage(solidImage(16, 16, Color4B{}));
    const auto document = PropertyList::parse(R"(<plist><dict><key>frames</key><dict>
        <key>a.png</key><dict><key>x</key><real>2</real><key>y</key><real>3</real>
          <key>width</key><real>4</real><key>height</key><real>5</real>
          <key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>
          <key>originalWidth</key><real>6</real><key>originalHeight</key><real>-7</real></dict>
        </dict></dict></plist>)");
    const std::vector<NamedFrame> frames = parseFrameList(*document, texture);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].frame->getRect(), Rect(2, 3, 4, 5));
    EXPECT_EQ(frames[0].frame->getOffset(), Vec2(1, -1));
    EXPECT_EQ(frames[0].frame->getOriginalSize(), Size(6, 7));

    // plain.png ends at x 7 and y 5, so it fits this 16 x 16 texture too, and its alias becomes an
    // entry of its own.
    const std::vector<NamedFrame> withAlias = parseFrameList(*PropertyList::parse(kFormat3), texture);
    EXPECT_NE(findFrame(withAlias, "plain-alias.png"), nullptr);
}

TEST(FrameListFormatTest, ReadsNumbersOutOfPackerStrings) {
    // Braces, commas and blanks only separate numbers, and nesting is flattened into one list.
    EXPECT_EQ(numbersIn("{{2,4},{30,-20.5}}"), (std::vector<float>{2, 4, 30, -20.5f}));
    EXPECT_EQ(numbersIn("{ 1 , 2 }"), (std::vector<float>{1, 2}));
    EXPECT_TRUE(numbersIn("nothing").empty());
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // The caches outlive a single test, so frames left in them would break the checks elsewhere
    // that plain.png is not yet known.
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
    }
    TempDir dir_;
};

TEST_F(SpriteFrameCacheTest, RegistersFramesAgainstALoadedTexture) {
    const std::string png = dir_.writePng("atlas.png", makeAtlas());
    const std::string plist = dir_.write("atlas.plist", kFormat2);
    RefPtr<Texture2D> texture = TextureCache::getInstance().addImage(png);
    ASSERT_TRUE(texture);

    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    EXPECT_EQ(cache.getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_TRUE(cache.addSpriteFramesWithFile(plist, texture.get()));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(plist));
    ASSERT_NE(cache.getSpriteFrameByName("rotated.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("rotated.png")->getTexture(), texture.get());
    EXPECT_EQ(cache.getSpriteFrameByName("missing.png"), nullptr);
    // Decoding the PNG file keeps the pixels the frame test relies on.
    expectFramePlacesPixels(*cache.getSpriteFrameByName("rotated.png"), texture->image(), false, false);
}

TEST_F(SpriteFrameCacheTest, FailsQuietlyOnMissingInput) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    const std::string plist = dir_.write("atlas.plist", kFormat2);
    // The cast selects the overload that takes a texture rather than a file name.
    EXPECT_FALSE(cache.addSpriteFramesWithFile(plist, static_cast<Texture2D*>(nullptr)));
    EXPECT_FALSE(cache.addSpriteFramesWithFile(dir_.file("none.plist"), dir_.file("none.png")));
    EXPECT_FALSE(cache.addSpriteFramesWithFile(dir_.write("bad.plist", "<plist><dict>"), dir_.file("x.png")));
    EXPECT_FALSE(cache.addSpriteFramesWithFile(plist)); // atlas.png is not there
    // No failed call may leave frames behind, even where the list itself was readable.
    EXPECT_EQ(cache.getSpriteFrameByName("plain.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FindsTheTextureTheListNames) {
    dir_.writePng("atlas.png", makeAtlas());
    // The list is saved as frames.plist but the picture as atlas.png, so the texture can only be
    // found through the textureFileName in the list's metadata.
    EXPECT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(dir_.write("frames.plist", kFormat2)));
    EXPECT_NE(SpriteFrameCache::getInstance().getSpriteFrameByName("plain.png"), nullptr);
}

} // namespace
} // namespace engine::test
