/*
 * Reads bitmap fonts from a line-based text description and keeps loaded ones for reuse. The cache
 * looks a font up by path and, on a miss, has the file read and parsed; the parser splits each
 * line into a tag and its values and asks a loader callback for the page textures. Glyphs are
 * checked against those pages before the font is returned. Text to be drawn goes through a
 * separate UTF-8 decoder, whose code points have the same type as the keys for glyphs and kerning.
 */
#include "engine/draw/BitmapFont.h"

#include "engine/base/Log.h"
#include "engine/draw/FileData.h"
#include "engine/draw/ResourcePath.h"
#include "engine/draw/TextureCache.h"

#include <cstdlib>

namespace engine {

namespace {

// One line of the format: a tag followed by key=value pairs; values may be quoted.
struct FontLine {
    // The tag, keys and values are views into the parsed text, so a FontLine must not outlive it.
    std::string_view tag;
    std::map<std::string_view, std::string_view> values;

    // The fallback serves both a missing key and a value with no leading number; trailing
    // characters are ignored, so "12px" reads as 12.
    long integer(std::string_view key, long fallback = 0) const {
        const auto it = values.find(key);
        if (it == values.end()) {
            return fallback;
        }
        // strtol needs a terminating zero, which a view into the middle of a line does not have.
        const std::string text(it->second);
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        return end == text.c_str() ? fallback : value;
    }
    std::string_view text(std::string_view key) const {
        const auto it = values.find(key);
        return it == values.end() ? std::string_view() : it->second;
    }
};

bool isBlank(char c) {
    // The carriage return counts as blank, so files with Windows line ends parse the same way.
    return c == ' ' || c == '\t' || c == '\r';
}

// Scans once from left to right. The line: char id=65 x=2 gives the tag "char" and the values id
// and x; a blank line gives an empty tag, which parse ignores.
FontLine splitLine(std::string_view line) {
    FontLine out;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
    };
    skipBlanks();
    const std::size_t tagStart = i;
    while (i < line.size() && !isBlank(line[i])) {
        ++i;
    }
    out.tag = line.substr(tagStart, i - tagStart);
    while (true) {
        skipBlanks();
        if (i >= line.size()) {
            break;
        }
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isBlank(line[i])) {
            ++i;
        }
        const std::string_view key = line.substr(keyStart, i - keyStart);
        // A word without an equals sign is skipped; i has already moved past it, so the loop goes
        // on.
        if (i >= line.size() || line[i] != '=') {
            continue;
        }
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            // With no closing quote the value runs to the end of the line. Blanks inside quotes
            // are kept, which allows file names with spaces.
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            value = line.substr(i + 1, end - i - 1);
            i = end == line.size() ? end : end + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < line.size() && !isBlank(line[i])) {
                ++i;
            }
            value = line.substr(valueStart, i - valueStart);
        }
        // A key that occurs twice keeps its last value.
        out.values[key] = value;
    }
    return out;
}

bool glyphFitsPage(const Glyph& glyph, const Texture2D* page) {
    if (!page) {
        return true; // drawn as nothing, still advances
    }
    // The rectangle is in page pixels and must lie wholly inside: x = 250 with width 10 fails on a
    // page 256 wide.
    return glyph.rect.minX() >= 0 && glyph.rect.minY() >= 0 && glyph.rect.maxX() <= page->pixelsWide() &&
           glyph.rect.maxY() <= page->pixelsHigh();
}

std::unique_ptr<BitmapFontCache>& instanceSlot() {
    // One function-local slot, made on first use, serves both getInstance and destroyInstance.
    static std::unique_ptr<BitmapFontCache> instance;
    return instance;
}

} // namespace

// Goes through the text line by line and holds the glyphs back until the end, because checking
// them needs the pages, whose lines may come later. Unknown tags are ignored. Returns null if the
// description lacks what a usable font needs.
RefPtr<BitmapFont> BitmapFont::parse(std::string_view text, const PageLoader& loadPage) {
    RefPtr<BitmapFont> font = makeRef<BitmapFont>();
    std::vector<Glyph> glyphs;
    bool hasCommon = false;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view lineText = text.substr(0, newline);
        // The last line may lack a newline; the rest of the text is then taken whole, which ends
        // the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        const FontLine line = splitLine(lineText);
        if (line.tag == "info") {
            // The size may be written as a negative number; -32 is stored as 32.
            font->fontSize_ = static_cast<float>(std::labs(line.integer("size")));
        } else if (line.tag == "common") {
            hasCommon = true;
            font->lineHeight_ = static_cast<float>(line.integer("lineHeight"));
            font->base_ = static_cast<float>(line.integer("base"));
        } else if (line.tag == "page") {
            const long id = line.integer("id", -1);
            // The limit keeps a stray id from growing pages_ without bound; a missing id reads as
            // -1 and is skipped too.
            if (id < 0 || id > 255) {
                continue;
            }
            if (font->pages_.size() <= static_cast<std::size_t>(id)) {
                // Ids need not come in order: if page 2 comes first, slots 0 and 1 stay null until
                // their own lines fill them.
                font->pages_.resize(static_cast<std::size_t>(id) + 1);
            }
            font->pages_[static_cast<std::size_t>(id)] = loadPage(std::string(line.text("file")));
        } else if (line.tag == "char") {
            Glyph glyph;
            glyph.id = static_cast<char32_t>(line.integer("id"));
            glyph.rect = Rect(float(line.integer("x")), float(line.integer("y")),
                              float(line.integer("width")), float(line.integer("height")));
            glyph.xOffset = float(line.integer("xoffset"));
            glyph.yOffset = float(line.integer("yoffset"));
            glyph.xAdvance = float(line.integer("xadvance"));
            glyph.page = static_cast<int>(line.integer("page"));
            glyphs.push_back(glyph);
        } else if (line.tag == "kerning") {
            const auto first = static_cast<char32_t>(line.integer("first"));
            const auto second = static_cast<char32_t>(line.integer("second"));
            font->kernings_[{first, second}] = float(line.integer("amount"));
        }
    }
    bool anyPage = false;
    for (const RefPtr<Texture2D>& page : font->pages_) {
        anyPage = anyPage || page;
    }
    // One loaded page is enough. Glyphs on a page that failed to load are kept, so they still take
    // up their width.
    if (!hasCommon || glyphs.empty() || !anyPage) {
        return nullptr;
    }
    for (const Glyph& glyph : glyphs) {
        if (glyph.rect.size.width >= 0 && glyph.rect.size.height >= 0 &&
            glyphFitsPage(glyph, font->page(glyph.page))) {
            // When an id occurs more than once, the last glyph that passes the check wins.
            font->glyphs_[glyph.id] = glyph;
        }
    }
    // Without a usable line height the font size stands in for it, so that lines do not collapse
    // onto each other when a size is given.
    if (font->lineHeight_ <= 0) {
        font->lineHeight_ = font->fontSize_;
    }
    return font;
}

RefPtr<BitmapFont> BitmapFont::createFromFile(const std::string& fntPath) {
    const std::string text = readFileText(resolveResourcePath(fntPath));
    if (text.empty()) {
        return nullptr;
    }
    // Page names are relative to the font file. The directory comes from the path as given, not
    // the resolved one.
    const std::string directory = directoryOf(fntPath);
    return parse(text, [&](const std::string& pageFile) -> RefPtr<Texture2D> {
        if (pageFile.empty()) {
            return nullptr;
        }
        return TextureCache::getInstance().addImage(directory + pageFile);
    });
}

// The result points into the font's own table, so it must not be kept longer than the font; null
// means the font has no such glyph.
const Glyph* BitmapFont::glyph(char32_t id) const {
    const auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// The order of the pair matters: an entry for A then V says nothing about V then A. Pairs without
// an entry need no adjustment and give 0.
float BitmapFont::kerning(char32_t first, char32_t second) const {
    if (kernings_.empty()) {
        return 0;
    }
    const auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0 : it->second;
}

// Null stands for an index out of range as well as for a page that was not loaded. The font keeps
// ownership of the texture.
Texture2D* BitmapFont::page(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) {
        return nullptr;
    }
    return pages_[static_cast<std::size_t>(index)].get();
}

// Creates the cache on first use, and again if it is asked for after destroyInstance.
BitmapFontCache& BitmapFontCache::getInstance() {
    std::unique_ptr<BitmapFontCache>& instance = instanceSlot();
    if (!instance) {
        instance.reset(new BitmapFontCache());
    }
    return *instance;
}

// References obtained from getInstance are invalid after this call.
void BitmapFontCache::destroyInstance() {
    instanceSlot().reset();
}

// Fonts are stored under the exact path given, so two spellings of one path load twice. A failure
// is not stored: each later request tries the file again and logs again.
RefPtr<BitmapFont> BitmapFontCache::font(const std::string& fntPath) {
    const auto it = fonts_.find(fntPath);
    if (it != fonts_.end()) {
        return it->second;
    }
    RefPtr<BitmapFont> font = BitmapFont::createFromFile(fntPath);
    if (!font) {
        logWarning("cannot load font " + fntPath);
        return nullptr;
    }
    fonts_[fntPath] = font;
    return font;
}

// Decodes one sequence at a time. The lead byte gives the number of following bytes and the top
// bits, and each following byte adds six more: C3 A9 starts with 3 and becomes E9.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // There are never more code points than bytes, so this one reservation is enough.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is invalid; testing this first keeps the loop
        // from reading past the end.
        bool valid = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so a good character after a broken sequence survives:
            // C3 41 gives the replacement character and then A.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace engine
