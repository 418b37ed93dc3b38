#include "FuzzInput.h"
#include "engine/draw/BitmapFont.h"

// A bitmap font's text; every page it names is a 64 x 64 texture.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::RefPtr<engine::Texture2D> page = engine::Texture2D::createWithImage(
        engine::Image{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255)});
    (void)engine::BitmapFont::parse(fuzzText(data, size), [](const std::string&) { return page; });
    return 0;
}
