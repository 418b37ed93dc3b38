#pragma once

#include "engine/draw/Texture2D.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// PNG (and the other formats stb_image reads) to premultiplied RGBA8; an empty image when the bytes
// are not a picture.
Image decodeImage(std::span<const std::uint8_t> bytes);
// `path` is an asset path (relative to the resource root) or an absolute one.
Image decodeImageFile(const std::string& path);

// Writes a premultiplied image as a straight-alpha PNG. False when the file cannot be written.
bool writePngFile(const std::string& path, const Image& image);
std::vector<std::uint8_t> encodePng(const Image& image);

} // namespace engine
