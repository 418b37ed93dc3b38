#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/Texture2D.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct Glyph {
    char32_t id = 0;
    Rect rect; // in the page, pixels, top-left origin
    float xOffset = 0;
    float yOffset = 0; // from the line's top down to the glyph's top
    float xAdvance = 0;
    int page = 0;
};

// A bitmap font in the text form of the common format: "info", "common", "page", "char" and
// "kerning" lines, pages as PNG files next to the .fnt file.
class BitmapFont : public Ref {
public:
    using PageLoader = std::function<RefPtr<Texture2D>(const std::string& pageFile)>;

    // Null when the file cannot be read, names no glyph, or none of its pages can be loaded.
    static RefPtr<BitmapFont> createFromFile(const std::string& fntPath);
    // `loadPage` receives page file names as written in the text.
    static RefPtr<BitmapFont> parse(std::string_view text, const PageLoader& loadPage);

    // The size the font was drawn at ("info size"); labels scale relative to it.
    float getFontSize() const { return fontSize_; }
    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }

    // Null for a character the font lacks.
    const Glyph* glyph(char32_t id) const;
    float kerning(char32_t first, char32_t second) const;
    // Null for a page that is missing or could not be loaded.
    Texture2D* page(int index) const;
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    BitmapFont() = default;
    template <typename T, typename... Args>
    friend RefPtr<T> makeRef(Args&&... args);

    float fontSize_ = 0;
    float lineHeight_ = 0;
    float base_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kernings_;
    std::vector<RefPtr<Texture2D>> pages_;
};

// Parsed fonts by path, so that labels sharing a font share its pages.
class BitmapFontCache {
public:
    static BitmapFontCache& getInstance();
    static void destroyInstance();

    // Null when the font cannot be loaded (a failure is not cached: a later call tries again).
    RefPtr<BitmapFont> font(const std::string& fntPath);
    void clear() { fonts_.clear(); }

private:
    BitmapFontCache() = default;
    std::map<std::string, RefPtr<BitmapFont>> fonts_;
};

// Code points of UTF-8 text; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

} // namespace engine
