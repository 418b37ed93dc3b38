#pragma once

#include "engine/draw/DrawQueue.h"
#include "engine/draw/ImageCodec.h"
#include "engine/draw/Texture2D.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace engine::test {

// A fresh directory for files a test writes, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-draw-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name), std::ios::binary) << text;
        return file(name);
    }
    std::string writePng(const std::string& name, const Image& image) const {
        EXPECT_TRUE(writePngFile(file(name), image));
        return file(name);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An opaque (or not) picture whose colour is given per pixel, (0, 0) the top-left pixel.
inline Image makeImage(int width, int height, const std::function<Color4B(int x, int y)>& colorAt) {
    Image image{width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = colorAt(x, y);
            // Premultiplied, as decoded pictures are.
            image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(c.r * c.a / 255),
                                                     static_cast<std::uint8_t>(c.g * c.a / 255),
                                                     static_cast<std::uint8_t>(c.b * c.a / 255), c.a});
        }
    }
    return image;
}

inline Image solidImage(int width, int height, Color4B color) {
    return makeImage(width, height, [color](int, int) { return color; });
}

// A colour that tells pixels apart by position.
inline Color4B positionColor(int x, int y) {
    return {static_cast<std::uint8_t>(20 + x * 10), static_cast<std::uint8_t>(20 + y * 10), 200, 255};
}

// Texture coordinates at a local point of an axis-aligned quad (bilinear between its corners).
inline Vec2 texCoordsAt(const Quad& quad, Vec2 point) {
    const float s = (point.x - quad.bl.position.x) / (quad.br.position.x - quad.bl.position.x);
    const float t = (point.y - quad.bl.position.y) / (quad.tl.position.y - quad.bl.position.y);
    auto lerp = [](Vec2 a, Vec2 b, float f) { return a + (b - a) * f; };
    return lerp(lerp(quad.bl.texCoords, quad.br.texCoords, s), lerp(quad.tl.texCoords, quad.tr.texCoords, s),
                t);
}

// The texel a quad shows at a local point.
inline Color4B texelAt(const Image& texture, const Quad& quad, Vec2 point) {
    const Vec2 uv = texCoordsAt(quad, point);
    return texture.pixelAt(static_cast<int>(uv.x * texture.width), static_cast<int>(uv.y * texture.height));
}

} // namespace engine::test
