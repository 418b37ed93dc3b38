#pragma once

#include "core/ShapeData.h"

#include <memory>
#include <string_view>
#include <vector>

namespace velmora {

// The catalogue of pieces, read from "Config/ShapeConfig.json". A piece's id is its index.
//
// The file's root is an array; each object in it is one entry, and its id counts the objects before
// it (other elements are skipped and take no id). An entry's "headPos" is [x, y] in cells, its
// "coords" a list of [row, column] integer pairs. Of duplicate members the first counts.
//
// Malformed entries keep their id, so that one bad entry never shifts the pieces behind it, and
// keep whatever is usable:
// - a "headPos" that is missing, not an array, too short, or has a part that is not a number (or
//   too large for a float) takes 0 for each such part;
// - "coords" that is missing or not an array gives an entry without cells;
// - a cell that is not an array starting with two whole numbers in the 32-bit range is left out
//   (a whole number written as 1.0 counts; elements after the second are ignored); the other cells
//   keep their order.
class ShapeConfig {
public:
    static constexpr std::string_view kConfigFile = "Config/ShapeConfig.json";

    static ShapeConfig* getInstance();
    static void destroyInstance();

    virtual ~ShapeConfig() = default;
    ShapeConfig(const ShapeConfig&) = delete;
    ShapeConfig& operator=(const ShapeConfig&) = delete;

    // Reads the catalogue file through the engine's file access and appends its entries. False when
    // the text is not JSON (a missing or empty file counts as such); true otherwise, also when the
    // root is not an array and nothing was added.
    bool parse();
    // The same for text already in memory.
    bool parseText(std::string_view json);

    // Copies entry `id` into `target`, replacing its cells. An unknown id gives the one-block piece.
    void getShapeData(int id, ShapeData* target) const;
    int getShapeCount() const { return static_cast<int>(shapes_.size()); }

private:
    ShapeConfig() = default;

    std::vector<ShapeData> shapes_;
};

} // namespace velmora
