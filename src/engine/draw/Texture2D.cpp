/*
 * Checks decoded images before they become textures, and reads a texture's pixels back from its
 * source file once they have been released.
 */
#include "engine/draw/Texture2D.h"

#include "engine/draw/ImageCodec.h"

namespace engine {

Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    // Expects a full buffer of four bytes per pixel. In a 10 wide image, (2, 1) starts at byte 48.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

namespace {

bool isWhole(const Image& image) {
    return !image.empty() && image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

} // namespace

RefPtr<Texture2D> Texture2D::createWithImage(Image image) {
    return createWithImageFile(std::move(image), {});
}

RefPtr<Texture2D> Texture2D::createWithImageFile(Image image, std::string sourceFile) {
    if (!isWhole(image)) {
        return nullptr;
    }
    return makeRef<Texture2D>(std::move(image), std::move(sourceFile));
}

const Image& Texture2D::image() const {
    if (image_.pixels.empty() && !sourceFile_.empty()) {
        Image decoded = decodeImageFile(sourceFile_);
        // The size must match the one fixed at creation, since sprite frames compute their texture
        // coordinates from it. After a failure the pixels stay empty, so the next call tries the
        // file again.
        if (isWhole(decoded) && decoded.width == width_ && decoded.height == height_) {
            image_ = std::move(decoded);
        } else {
            image_ = Image{};
        }
    }
    return image_;
}

void Texture2D::releasePixels() {
    if (!sourceFile_.empty()) {
        image_.pixels = {};
        image_.width = width_;
        image_.height = height_;
    }
}

} // namespace engine
