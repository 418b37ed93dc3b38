#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace velmora {

// Which piece a quarter turn clockwise makes of another, and how the blocks are renumbered so that
// block k lands on cell k of the turned piece.
namespace ShapeTurns {

// The turned piece's id; nothing for the one-block piece (id 0) and for ids outside the catalogue.
std::optional<int> successor(int shapeId);

// The block order after turning piece `shapeId`: entry k is the index, in the old order, of the
// block that becomes block k. The identity for pieces that turn without renumbering.
std::vector<std::size_t> blockOrderAfterTurn(int shapeId, std::size_t blockCount);

// All forms of the piece `shapeId`, its own id included; empty outside 0 to 47.
std::vector<int> rotateTypeList(int shapeId);

} // namespace ShapeTurns

} // namespace velmora
