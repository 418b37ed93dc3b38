#pragma once

#include "TextPicture.h"

#include <filesystem>
#include <string>

namespace assetgen {

struct BitmapFontRecipe {
    std::string name;       // file base name: NAME.fnt and NAME.png
    std::string characters; // the characters to rasterise (ASCII)
    TextStyle style;
    int tracking = 0;     // extra advance per character, in pixels (negative tightens outlined digits)
    bool kerning = false; // write the font's kerning pairs
};

// Rasterises every character in `style`, packs them into one page and writes the text form of
// the bitmap-font format: NAME.fnt with its page NAME.png in `folder`.
void writeBitmapFont(const std::filesystem::path& folder, const BitmapFontRecipe& font);

} // namespace assetgen
