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
// `scenes` are full-screen previews shown at half size along the top, `strips` animation
// filmstrips shown under them.
void writeContactSheet(const std::filesystem::path& path, const std::vector<SheetEntry>& entries,
                       const std::vector<const Canvas*>& gems, const Canvas& background,
                       const std::vector<Canvas>& scenes, const std::vector<Canvas>& strips);

} // namespace assetgen
