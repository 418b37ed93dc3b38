#include "engine/draw/Texture2D.h"

namespace engine {

Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

RefPtr<Texture2D> Texture2D::createWithImage(Image image) {
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return nullptr;
    }
    return makeRef<Texture2D>(std::move(image));
}

} // namespace engine
