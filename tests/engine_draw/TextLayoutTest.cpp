#include "engine/draw/TextLayout.h"

#include "FontFixture.h"
#include "engine/draw/TextureCache.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

std::u32string utf32(const char* text) {
    return decodeUtf8(text);
}

TEST(BitmapFontTest, ReadsTheTextFormat) {
    const RefPtr<BitmapFont> font = makeMonoFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->getFontSize(), 20);
    EXPECT_EQ(font->getLineHeight(), 24);
    EXPECT_EQ(font->getBase(), 18);
    EXPECT_EQ(font->glyphCount(), 95u);
    const Glyph* b = font->glyph(U'B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, Rect(100, 28, 8, 12)); // cell 34: column 10, row 2 of 12-wide rows
    EXPECT_EQ(b->xAdvance, 10);
    EXPECT_EQ(font->kerning(U'A', U'V'), -3);
    EXPECT_EQ(font->kerning(U'V', U'A'), 0);
    EXPECT_EQ(font->glyph(U'\u00e9'), nullptr);
    EXPECT_NE(font->page(0), nullptr);
    EXPECT_EQ(font->page(3), nullptr);
}

TEST(BitmapFontTest, LoadsItsPagesNextToTheFile) {
    TempDir dir;
    dir.writePng("mono.png", monoFontPage());
    const std::string fnt = dir.write("mono.fnt", monoFontText("mono.png"));
    EXPECT_TRUE(BitmapFontCache::getInstance().font(fnt));
    EXPECT_EQ(BitmapFontCache::getInstance().font(fnt), BitmapFontCache::getInstance().font(fnt));

    // A font whose page is missing, or without glyphs, is no font.
    EXPECT_FALSE(BitmapFontCache::getInstance().font(dir.write("nopage.fnt", monoFontText("gone.png"))));
    EXPECT_FALSE(BitmapFontCache::getInstance().font(dir.write("empty.fnt", "info size=10\n")));
    EXPECT_FALSE(BitmapFontCache::getInstance().font(dir.file("missing.fnt")));
    BitmapFontCache::destroyInstance();
    TextureCache::destroyInstance();
}

TEST(BitmapFontTest, DropsGlyphsOutsideTheirPage) {
    const RefPtr<Texture2D> page = Texture2D::createWithImage(solidImage(16, 16, Color4B{}));
    const RefPtr<BitmapFont> font = BitmapFont::parse(
        "common lineHeight=10\npage id=0 file=\"p.png\"\n"
        "char id=65 x=0 y=0 width=8 height=8 xadvance=9\nchar id=66 x=12 y=0 width=8 height=8 xadvance=9\n",
        [&](const std::string&) { return page; });
    ASSERT_TRUE(font);
    EXPECT_NE(font->glyph(U'A'), nullptr);
    EXPECT_EQ(font->glyph(U'B'), nullptr);
}

TEST(TextLayoutTest, SentenceWrapsAtSpacesInsideTheBoxAndIsCentred) {
    const RefPtr<BitmapFont> font = makeMonoFont();
    TextLayoutOptions options;
    options.scale = 26.0f / 20.0f; // font size 26 of a font drawn at 20: 13 units a character
    options.box = Size(500, 550);
    options.hAlignment = TextHAlignment::Center;
    options.vAlignment = TextVAlignment::Center;
    const TextLayout layout =
        layoutText(*font, utf32("Tap the number of stars you'd give us on a scale from 1-5."), options);

    EXPECT_EQ(layout.contentSize, Size(500, 550));
    // 38 characters fit in 500; the break comes at the last space before that.
    ASSERT_EQ(layout.lineWidths.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lineWidths[0], 37 * 13); // "Tap the number of stars you'd give us"
    EXPECT_FLOAT_EQ(layout.lineWidths[1], 20 * 13); // "on a scale from 1-5."
    ASSERT_EQ(layout.glyphs.size(), 58u - 12u);     // every character but the 12 spaces draws

    const float lineHeight = 24 * 1.3f;
    const float firstTop = 550 - (550 - 2 * lineHeight) / 2;
    const PlacedGlyph& first = layout.glyphs.front(); // "T"
    EXPECT_FLOAT_EQ(first.target.minX(), (500 - 481) / 2.0f + 1.3f);
    EXPECT_FLOAT_EQ(first.target.maxY(), firstTop - 4 * 1.3f);
    EXPECT_FLOAT_EQ(first.target.size.width, 8 * 1.3f);
    const PlacedGlyph& secondLine = layout.glyphs[37 - 7]; // "o" of "on", after 30 glyphs and 7 spaces
    EXPECT_EQ(secondLine.glyph, font->glyph(U'o'));
    EXPECT_FLOAT_EQ(secondLine.target.minX(), (500 - 260) / 2.0f + 1.3f);
    EXPECT_FLOAT_EQ(secondLine.target.maxY(), firstTop - lineHeight - 4 * 1.3f);
    // Centred: the same margin left of the first glyph's cell and right of the last one's advance.
    const PlacedGlyph& last = layout.glyphs.back(); // "."
    EXPECT_FLOAT_EQ(500 - (last.target.minX() - 1.3f + 13), (500 - 260) / 2.0f);
}

TEST(TextLayoutTest, BreaksOnlyAtSpacesAndNewlines) {
    const RefPtr<BitmapFont> font = makeMonoFont();
    TextLayoutOptions options;
    options.box = Size(55, 0); // five characters a line
    struct Case {
        const char* text;
        std::vector<float> widths;
    } cases[] = {
        {"ab cd ef", {50, 20}},     // "ab cd" fits exactly, "ef" wraps
        {"abcdefgh ij", {80, 20}},  // a long word overflows on its own line
        {"1-2-3-4-5-6", {110}},     // hyphens are not break points
        {"a   b", {50}},            // inner spaces stay
        {"ab\ncd", {20, 20}},       // explicit break
        {"", {0}},                  // one empty line
        {"abcd     ", {40}},        // trailing spaces do not count
        {"ab    \n  cd", {20, 40}}, // leading spaces of a paragraph stay
    };
    for (const Case& c : cases) {
        const TextLayout layout = layoutText(*font, utf32(c.text), options);
        EXPECT_EQ(layout.lineWidths, c.widths) << c.text;
    }
}

TEST(TextLayoutTest, WithoutABoxTheTextSetsTheSize) {
    const RefPtr<BitmapFont> font = makeMonoFont();
    TextLayoutOptions options;
    options.scale = 2;
    const TextLayout layout = layoutText(*font, utf32("AV x\nyz"), options);
    // "AV" kerns by -3 (scaled: -6).
    EXPECT_EQ(layout.lineWidths, (std::vector<float>{80 - 6, 40}));
    EXPECT_EQ(layout.contentSize, Size(74, 2 * 48));
    // Left and top aligned: the first glyph's top is 4 * 2 below the top of the box.
    EXPECT_FLOAT_EQ(layout.glyphs.front().target.maxY(), 96 - 8);
    EXPECT_FLOAT_EQ(layout.glyphs.front().target.minX(), 2);
    EXPECT_FLOAT_EQ(layout.glyphs[1].target.minX(), 20 - 6 + 2);
}

TEST(TextLayoutTest, AlignsToTheBoxEdges) {
    const RefPtr<BitmapFont> font = makeMonoFont();
    TextLayoutOptions options;
    options.box = Size(100, 100);
    options.hAlignment = TextHAlignment::Right;
    options.vAlignment = TextVAlignment::Bottom;
    const TextLayout layout = layoutText(*font, utf32("abc"), options);
    EXPECT_FLOAT_EQ(layout.glyphs.front().target.minX(), 70 + 1);
    EXPECT_FLOAT_EQ(layout.glyphs.front().target.maxY(), 24 - 4);
}

TEST(TextLayoutTest, DecodesUtf8AndSurvivesMalformedBytes) {
    EXPECT_EQ(decodeUtf8("a\xc3\xa9z"), (std::u32string{U'a', U'\u00e9', U'z'}));
    EXPECT_EQ(decodeUtf8("\xe2\x82\xac"), std::u32string(1, U'\u20ac'));
    EXPECT_EQ(decodeUtf8("\xff"
                         "a"),
              (std::u32string{U'\uFFFD', U'a'}));
    EXPECT_EQ(decodeUtf8("a\xe2\x82"), (std::u32string{U'a', U'\uFFFD', U'\uFFFD'}));
}

} // namespace
} // namespace engine::test
