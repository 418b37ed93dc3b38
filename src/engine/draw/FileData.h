#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Whole-file reads and writes for the drawing code; a missing or unreadable file reads as empty.
std::vector<std::uint8_t> readFileBytes(const std::string& path);
std::string readFileText(const std::string& path);
bool writeFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);

// The directory part of a path, with its trailing slash ("" for a bare file name).
std::string directoryOf(const std::string& path);

} // namespace engine
