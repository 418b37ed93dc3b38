// The generated atlases and fonts, read by the engine's own parsers. Skipped in a build without them.
#include "engine/draw/BitmapFont.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/FileAccess.h"
#include "engine/scene/Director.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Points the shared resource root at the generated resources for one test and then clears the
// singletons the test filled. A single atlas list stands for the whole set: without it the tests
// are skipped.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(VELMORA_RESOURCES) / "Textures/common-0.plist")) {
            // The skip returns from SetUp here, before previousRoot_ is filled.
            GTEST_SKIP() << "no generated resources in " << VELMORA_RESOURCES;
        }
        previousRoot_ = FileAccess::getInstance().resourceRoot();
        FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a skipped SetUp. previousRoot_ is then still empty
        // and must not be applied as a root.
        if (!previousRoot_.empty()) {
            FileAccess::getInstance().setResourceRoot(previousRoot_);
        }
        SpriteFrameCache::destroyInstance();
        BitmapFontCache::destroyInstance();
        TextureCache::destroyInstance();
        Director::destroyInstance();
    }
    std::filesystem::path previousRoot_;
};

TEST_F(ResourcesTest, EveryAtlasLoadsAsynchronouslyAndRegistersItsFrames) {
    const char* atlases[] = {"common-0", "common-1", "game-0", "game-1", "game-2"};
    int loaded = 0;
    for (const char* name : atlases) {
        // The callback refers to the local counter, so it has to run before this test returns. A
        // null texture adds nothing, which makes a failed load show as a count below 5.
        TextureCache::getInstance().addImageAsync(std::string("Textures/") + name + ".png",
                                                  [&](Texture2D* texture) { loaded += texture ? 1 : 0; });
    }
    // Waiting comes first, so that the decoding is done when the completions are processed; the
    // count is read only after both.
    TextureCache::getInstance().waitForDecoding();
    TextureCache::getInstance().processAsyncCompletions();
    EXPECT_EQ(loaded, 5);
    for (const char* name : atlases) {
        const std::string base = std::string("Textures/") + name;
        EXPECT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(base + ".plist", base + ".png"))
            << name;
    }
    for (const char* frame :
         {"common_ui_mask.png", "game_block_1.png", "game_block_gray.png", "game_center_bg.png",
          "home_btn_glow.png", "game_rotate_bar.png", "game_guide_area.png"}) {
        const SpriteFrame* found = SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
        // Fatal, because the frame is dereferenced right after.
        ASSERT_NE(found, nullptr) << frame;
        // Not an empty picture.
        const Rect r = found->getRect();
        const Image& pixels = found->getTexture()->image();
        int drawn = 0;
        for (int y = int(r.minY()); y < int(r.maxY()); ++y) {
            for (int x = int(r.minX()); x < int(r.maxX()); ++x) {
                // One pixel that is not fully transparent is enough; a region left blank in the
                // atlas would count 0.
                drawn += pixels.pixelAt(x, y).a > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(drawn, 0) << frame;
    }
}

TEST_F(ResourcesTest, EveryFontLoadsWithItsDigits) {
    for (const char* font : {"font_best_score", "font_cur_score", "font_rotate_cnt", "clear_add_score1",
                             "clear_add_score2", "clear_add_score3", "font_common"}) {
        const RefPtr<BitmapFont> loaded =
            BitmapFontCache::getInstance().font(std::string("Fonts/") + font + ".fnt");
        // A font that fails to load ends the test here, so the fonts after it in the list go
        // unchecked.
        ASSERT_TRUE(loaded) << font;
        EXPECT_GT(loaded->getFontSize(), 0) << font;
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
            EXPECT_NE(loaded->glyph(digit), nullptr) << font << " " << char(digit);
        }
    }
    const RefPtr<BitmapFont> common = BitmapFontCache::getInstance().font("Fonts/font_common.fnt");
    // This font also has to cover printable ASCII, codes 32 to 126; 127 is a control character and
    // is left out.
    for (char32_t c = U' '; c < 127; ++c) {
        EXPECT_NE(common->glyph(c), nullptr) << char(c);
    }
}

} // namespace
} // namespace engine
