#pragma once

#include "engine/draw/Texture2D.h"

#include <string_view>

namespace engine {

// The picture a particle definition carries inline: base64 of a PNG, usually gzip-compressed (zlib
// streams and plain PNG are accepted too). An empty image when the data is not such a picture or
// the picture is larger than 1024 × 1024.
Image decodeEmbeddedImage(std::string_view base64);

} // namespace engine
