// The generated atlases and fonts, read by the engine's own loaders.
#include "AssetCatalog.h"
#include "GameResources.h"
#include "engine/draw/BitmapFont.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"

namespace velmora::testing {
namespace {

using engine::SpriteFrameCache;

// Counts the pixels with any alpha at all inside the frame's rectangle of its sheet. The upper
// bounds are exclusive, so a rectangle from 10 to 14 covers columns 10 to 13.
int paintedPixels(const engine::SpriteFrame& frame) {
    const engine::Rect r = frame.getRect();
    const engine::Image& pixels = frame.getTexture()->image();
    int painted = 0;
    for (int y = int(r.minY()); y < int(r.maxY()); ++y) {
        for (int x = int(r.minX()); x < int(r.maxX()); ++x) {
            painted += pixels.pixelAt(x, y).a > 0 ? 1 : 0;
        }
    }
    return painted;
}

TEST_F(GameResourcesTest, EveryAtlasLoadsAsynchronouslyAndRegistersItsFrames) {
    int loaded = 0;
    for (const std::string& atlas : atlasNames()) {
        // The callback counts textures that arrived and leaves out null ones. It holds a reference
        // to the local counter, so it has to run before this test returns.
        engine::TextureCache::getInstance().addImageAsync(
            "Textures/" + atlas + ".png", [&](engine::Texture2D* texture) { loaded += texture ? 1 : 0; });
    }
    // Decoding must be finished before the completions are processed; in the other order a picture
    // still being decoded could be missing from the count below.
    engine::TextureCache::getInstance().waitForDecoding();
    engine::TextureCache::getInstance().processAsyncCompletions();
    EXPECT_EQ(loaded, static_cast<int>(atlasNames().size()));
    // The frames are looked up by name from here on, so a failed load ends the test instead of
    // failing once for each name.
    ASSERT_TRUE(loadAtlases());
    for (const std::string& name : requiredFrames()) {
        const engine::SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        const engine::Rect r = frame->getRect();
        const engine::Image& sheet = frame->getTexture()->image();
        // The edges may coincide with the sheet's: in a sheet 100 wide a right edge of 100 passes,
        // because it is exclusive.
        EXPECT_TRUE(r.minX() >= 0 && r.minY() >= 0 && r.maxX() <= sheet.width && r.maxY() <= sheet.height)
            << name << " lies outside its texture";
        EXPECT_GT(paintedPixels(*frame), 0) << name;
    }
}

TEST_F(GameResourcesTest, FramesHaveTheSizesTheirChildPositionsFix) {
    ASSERT_TRUE(loadAtlases());
    for (const ExactSize& size : exactSizes()) {
        const engine::SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(size.frame);
        ASSERT_NE(frame, nullptr) << size.frame;
        // Compares the original size the engine reports, not the rectangle in the sheet, with the
        // catalogue's exact values.
        EXPECT_EQ(frame->getOriginalSize().width, size.width) << size.frame;
        EXPECT_EQ(frame->getOriginalSize().height, size.height) << size.frame;
    }
}

TEST_F(GameResourcesTest, EveryFontLoadsWithItsCharactersOnItsPage) {
    for (const FontSet& set : fontSets()) {
        // The reference is held for the whole loop pass, while the page and glyphs are used
        // through plain pointers obtained from the font.
        const engine::RefPtr<engine::BitmapFont> font =
            engine::BitmapFontCache::getInstance().font("Fonts/" + set.name + ".fnt");
        ASSERT_TRUE(font) << set.name;
        EXPECT_GT(font->getFontSize(), 0) << set.name;
        const engine::Texture2D* page = font->page(0);
        ASSERT_NE(page, nullptr) << set.name;
        for (const char c : set.characters) {
            const engine::Glyph* glyph = font->glyph(static_cast<char32_t>(c));
            ASSERT_NE(glyph, nullptr) << set.name << " '" << c << "'";
            // Only the advance must be positive, so a space with an empty rectangle passes.
            EXPECT_GT(glyph->xAdvance, 0) << set.name << " '" << c << "'";
            // The glyph's rectangle must end on the page, or text would be drawn from outside the
            // picture.
            EXPECT_LE(glyph->rect.maxX(), page->image().width) << set.name << " '" << c << "'";
            EXPECT_LE(glyph->rect.maxY(), page->image().height) << set.name << " '" << c << "'";
        }
    }
}

} // namespace
} // namespace velmora::testing
