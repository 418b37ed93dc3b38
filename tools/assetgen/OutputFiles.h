#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace assetgen {

// Writes a whole file, creating its folders; throws with the path on failure.
void writeBinaryFile(const std::filesystem::path& path, std::span<const unsigned char> bytes);
void writeTextFile(const std::filesystem::path& path, std::string_view text);

} // namespace assetgen
