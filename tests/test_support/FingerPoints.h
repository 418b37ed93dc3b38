#pragma once

#include "core/BoardCoord.h"
#include "core/PlaceBoard.h"
#include "core/Shape.h"
#include "core/TouchBoard.h"
#include "engine/base/Math.h"

namespace velmora::test {

// Where, on screen, a finger must let go of a held piece for the piece's head to land on the centre
// of the board cell (the tray holds a lifted piece above the finger).
inline engine::Vec2 fingerOverCell(const PlaceBoard& board, const Shape& shape, BoardCoord head) {
    const engine::Vec2 origin = PlaceBoard::getPosByCoord(head.row, head.col) - shape.getShapeData().headPos;
    return board.convertToWorldSpace(origin) - engine::Vec2{0, TouchBoard::getLift(shape.getRowCount())};
}

} // namespace velmora::test
