#pragma once

#include "Synth.h"

#include <cstdint>
#include <filesystem>

namespace assetgen {

// Encodes a mono sound as Ogg Vorbis (quality-based VBR). The stream serial number is given so
// that equal sounds give equal files.
void writeOggVorbis(const std::filesystem::path& path, const Sound& sound, int serial, float quality = 0.5f);

} // namespace assetgen
