#pragma once

#include "Canvas.h"

#include <filesystem>

namespace assetgen {

// Writes the canvas as an 8-bit RGBA PNG with straight alpha. The file carries no time stamp or
// other varying chunk, so equal pixels give equal bytes. `level` is the zlib level (1 fast .. 9 small).
void writePng(const std::filesystem::path& path, const Canvas& canvas, int level = 6);

} // namespace assetgen
