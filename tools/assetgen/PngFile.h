#pragma once

#include "Canvas.h"

#include <filesystem>

namespace assetgen {

// Writes the canvas as an 8-bit RGBA PNG with straight alpha. The file carries no time stamp or
// other varying chunk, so equal pixels give equal bytes.
void writePng(const std::filesystem::path& path, const Canvas& canvas);

} // namespace assetgen
