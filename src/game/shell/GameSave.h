#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// The unfinished game of one mode, as kept between runs.
struct GameSave {
    bool hasSave = false;
    std::int32_t score = 0;
    std::int32_t reviveCount = 0;
    std::int32_t videoBombCount = 0;
    std::string boardInfo; // the board's save string
    std::string shapeInfo; // the tray's save string

    bool operator==(const GameSave&) const = default;
};

} // namespace velmora
