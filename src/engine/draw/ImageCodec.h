#pragma once

#include "engine/draw/Texture2D.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// The largest picture decoded unless a caller asks for less: 4096 × 4096, 64 MB of pixels.
inline constexpr std::uint64_t kMaxDecodedPixels = std::uint64_t{4096} * 4096;

// PNG to premultiplied RGBA8; an empty image when the bytes are not a well-formed PNG or it has more
// than `maxPixels` pixels (checked before anything is decoded).
Image decodeImage(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels = kMaxDecodedPixels);
// `path` is an asset path (relative to the resource root) or an absolute one.
Image decodeImageFile(const std::string& path);

// Writes a premultiplied image as a straight-alpha PNG. False when the file cannot be written.
bool writePngFile(const std::string& path, const Image& image);
std::vector<std::uint8_t> encodePng(const Image& image);

} // namespace engine
