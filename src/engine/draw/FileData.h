#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Writes a whole file (screenshots, tools); false when it cannot be written.
bool writeFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);

// The directory part of a path, with its trailing slash ("" for a bare file name).
std::string directoryOf(const std::string& path);

} // namespace engine
