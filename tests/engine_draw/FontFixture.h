#pragma once

#include "DrawTestSupport.h"
#include "engine/draw/BitmapFont.h"

#include <string>

namespace engine::test {

// A monospaced test font drawn at size 20: every printable ASCII character advances 10, its glyph
// is 8 x 12 placed 1 right of the pen and 4 below the line top; lines are 24 apart. "A" followed
// by "V" kerns by -3.
inline std::string monoFontText(const std::string& pageFile) {
    std::string text = "info face=\"Test Mono\" size=20 bold=0 italic=0 charset=\"\" unicode=1\n"
                       "common lineHeight=24 base=18 scaleW=128 scaleH=128 pages=1 packed=0\n"
                       "page id=0 file=\"" +
                       pageFile + "\"\nchars count=95\n";
    for (int code = 32; code < 127; ++code) {
        const int cell = code - 32;
        const int x = (cell % 12) * 10;
        const int y = (cell / 12) * 14;
        const int w = code == ' ' ? 0 : 8;
        const int h = code == ' ' ? 0 : 12;
        text += "char id=" + std::to_string(code) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
                " width=" + std::to_string(w) + " height=" + std::to_string(h) +
                " xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15\n";
    }
    text += "kernings count=1\nkerning first=65 second=86 amount=-3\n";
    return text;
}

inline Image monoFontPage() {
    return solidImage(128, 128, Color4B{255, 255, 255, 255});
}

inline RefPtr<BitmapFont> makeMonoFont() {
    const RefPtr<Texture2D> page = Texture2D::createWithImage(monoFontPage());
    return BitmapFont::parse(monoFontText("mono.png"), [&](const std::string&) { return page; });
}

} // namespace engine::test
