#pragma once

#include "Canvas.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct PackedFrame {
    std::string name;
    const Canvas* picture = nullptr;
    int x = 0, y = 0; // top-left corner in the atlas
};

// A rectangle to place on a sheet: its size in, its top-left corner out.
struct PackRect {
    int w = 0, h = 0;
    int x = 0, y = 0;
};
struct SheetSize {
    int width = 0, height = 0;
};

// Places the rectangles on the sheet of least area (at most maxSide square; its height a multiple of
// 4) that holds them all, without overlap. Throws when they do not fit.
SheetSize packLeastArea(std::vector<PackRect>& rects, int maxSide = 2048);

struct PackedAtlas {
    std::string name; // "game-0"
    int width = 0, height = 0;
    std::vector<PackedFrame> frames;
};

// Places the pictures into the sheet of least area (at most maxSide square) that holds them, each with a
// one-pixel border of its own edge pixels and `padding` pixels apart. Throws when they do not fit.
PackedAtlas packAtlas(const std::string& name, std::vector<PackedFrame> frames, int maxSide = 2048,
                      int padding = 2);

// Writes NAME.png and NAME.plist (frame list, format 2) into `folder`; returns the sheet.
Canvas writeAtlas(const std::filesystem::path& folder, const PackedAtlas& atlas);

} // namespace assetgen
