#pragma once

#include "Canvas.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct SheetEntry {
    std::string name;
    const Canvas* picture = nullptr;
};

// Writes one PNG showing every picture (scaled down to fit its cell when large) with its name and
// size, after a strip of the gems at full and tray scale on the game background.
void writeContactSheet(const std::filesystem::path& path, const std::vector<SheetEntry>& entries,
                       const std::vector<const Canvas*>& gems, const Canvas& background);

} // namespace assetgen
