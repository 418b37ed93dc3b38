/*
 * Builds a JSON snapshot of the running game and hands it to the page as a C string.
 * `describeGame` opens the root object and writes the scene's name, the view's extent and, for a
 * ClassicScene, the board and the tray. The helpers write into the same Writer, so the order of
 * their calls is the order of the JSON, and each must close what it opens. Positions go through
 * `writePoint`, which takes design coordinates.
 */
#include "GameProbe.h"

#include "core/PlaceBoard.h"
#include "core/Shape.h"
#include "core/TouchBoard.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "modes/ClassicScene.h"
#include "shell/HomeScene.h"
#include "shell/LoadingScene.h"

#include <cstdlib>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace velmora::web {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Goes from design units to window pixels, then divides by the device pixel ratio: at a ratio of
// 2, window pixel (300, 500) is written as [150.0,250.0]. The Director must have a view when this
// is called.
void writePoint(Writer& json, engine::Vec2 designPoint) {
    const engine::View& view = *engine::Director::getInstance().getView();
    const engine::Vec2 pixels = view.designToWindow(designPoint);
    const double ratio = emscripten_get_device_pixel_ratio();
    json.StartArray();
    json.Double(pixels.x / ratio);
    json.Double(pixels.y / ratio);
    json.EndArray();
}

// Both arrays run row by row, but "board" holds one string per row while "cells" is one flat list
// of points. The cell at (row, col) has index row * kBoardSize + col there, the same numbering
// `writeTray` uses for the cells a piece would cover.
void writeBoard(Writer& json, const PlaceBoard& board) {
    json.Key("board");
    json.StartArray();
    for (int row = 0; row < kBoardSize; ++row) {
        std::string line;
        for (int col = 0; col < kBoardSize; ++col) {
            line += board.getGrid().isFree({row, col}) ? '.' : '#';
        }
        json.String(line.c_str());
    }
    json.EndArray();
    json.Key("cells");
    json.StartArray();
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            writePoint(json, board.convertToWorldSpace(PlaceBoard::getPosByCoord(row, col)));
        }
    }
    json.EndArray();
}

// Where a finger lets go so that the piece's head lands on `head`: the tray holds a lifted piece
// above the finger.
engine::Vec2 dropPoint(const PlaceBoard& board, const Shape& shape, BoardCoord head) {
    // Subtracting the head's offset within the shape from the target cell's position gives the
    // shape's origin. With the cell at (100, 200) and `headPos` (-20, 30) the origin is (120,
    // 170); if board and world space coincide and the lift is 50, the finger lets go at (120,
    // 120).
    const engine::Vec2 origin = PlaceBoard::getPosByCoord(head.row, head.col) - shape.getShapeData().headPos;
    return board.convertToWorldSpace(origin) - engine::Vec2{0, TouchBoard::getLift(shape.getRowCount())};
}

void writeTray(Writer& json, const ClassicScene& game) {
    const PlaceBoard& board = *game.getPlaceBoard();
    const TouchBoard& tray = *game.getTouchBoard();
    json.Key("pieces");
    json.StartArray();
    for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
        const Shape* shape = tray.getShape(slot);
        // An empty slot is left out, not written as null, so a reader must go by "slot" and not by
        // the position in the array.
        if (!shape || shape->isEmpty()) {
            continue;
        }
        json.StartObject();
        json.Key("slot");
        json.Int(slot);
        json.Key("from");
        writePoint(json, tray.convertToWorldSpace(tray.getPosByIndex(slot)));
        json.Key("places");
        json.StartArray();
        const BoardCoords offsets = shape->getCellOffsets();
        // A piece that fits nowhere is still listed, with an empty "places" array.
        for (const BoardCoord head : board.getValidPlaceList(offsets)) {
            json.StartObject();
            json.Key("to");
            writePoint(json, dropPoint(board, *shape, head));
            json.Key("cells");
            json.StartArray();
            for (const BoardCoord cell : PlaceBoard::getRelativeCoordList(offsets, head)) {
                json.Int(cell.row * kBoardSize + cell.col);
            }
            json.EndArray();
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

const char* sceneName(const engine::Scene* scene) {
    if (!scene) {
        return "none";
    }
    if (dynamic_cast<const LoadingScene*>(scene)) {
        return "loading";
    }
    if (dynamic_cast<const ClassicScene*>(scene)) {
        return "classic";
    }
    if (dynamic_cast<const HomeScene*>(scene)) {
        return "home";
    }
    return "other";
}

} // namespace

std::string describeGame() {
    engine::Director& director = engine::Director::getInstance();
    rapidjson::StringBuffer buffer;
    Writer json(buffer);
    json.StartObject();
    // A transition counts as having no scene: the name becomes "none" and the cast to ClassicScene
    // below gives null, so no board or tray is written while scenes change.
    const engine::Scene* scene = director.isInTransition() ? nullptr : director.getRunningScene();
    json.Key("scene");
    json.String(sceneName(scene));
    if (const engine::View* view = director.getView()) {
        const engine::Size visible = view->getVisibleSize();
        json.Key("visible");
        json.StartArray();
        json.Double(visible.width);
        json.Double(visible.height);
        json.EndArray();
        json.Key("design");
        json.StartObject();
        json.Key("origin");
        writePoint(json, view->getVisibleOrigin());
        json.Key("corner");
        writePoint(json, view->getVisibleOrigin() + engine::Vec2{visible.width, visible.height});
        json.EndObject();
    }
    if (const auto* game = dynamic_cast<const ClassicScene*>(scene)) {
        json.Key("over");
        json.Bool(game->isGameOver());
        writeBoard(json, *game->getPlaceBoard());
        writeTray(json, *game);
    }
    json.EndObject();
    return buffer.GetString();
}

} // namespace velmora::web

// For the page: a malloc'd copy the caller frees.
extern "C" EMSCRIPTEN_KEEPALIVE char* velmora_describe_game() {
    const std::string text = velmora::web::describeGame();
    // `text` dies with this function, so the page needs its own copy; the extra byte holds the
    // terminating null.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
