// A running scene with a board, a tray node for pieces, tiny in-memory atlas frames, the catalogue,
// a 50-block pool, user data in memory, and one log that records the bus's messages, the sounds
// played and the host's vibrations in the order they happen, with the frame of each.
#pragma once

#include "core/BoardCoord.h"
#include "core/ClearBlockData.h"
#include "core/ClearLineData.h"
#include "core/IMessageHandler.h"
#include "core/PlaceBoard.h"
#include "core/Shape.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora::testing {

constexpr int kSoundEvent = -1;
constexpr int kVibrationEvent = -2;

struct Event {
    int type = 0; // a MessageType, kSoundEvent or kVibrationEvent
    std::uint64_t frame = 0;
    std::string sound;
    ClearBlockData block;  // MSG_BLOCK_CLEARED
    ClearLineData lines;   // MSG_LINES_CLEARED
    int count = 0;         // MSG_SHAPE_PLACED; the duration of a vibration
    engine::Vec2 position; // MSG_BOMB_EXPLODED; the star's position for MSG_STAR_RELEASED
    const void* payload = nullptr;
    // Taken during the post: the board as the receivers see it then.
    std::string boardAtPost;
};

class EventLog : public IMessageHandler {
public:
    bool handleMessage(const Telegram& telegram) override;
    void add(Event event);

    std::vector<Event> events;
    const PlaceBoard* board = nullptr;
    std::uint64_t frame() const;

    std::vector<Event> ofType(int type) const;
    std::vector<int> types() const;
    void clear() { events.clear(); }
};

class BoardWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a frame of that name (80 x 80 units) cut from a small in-memory texture.
    static void addFrame(const std::string& name);
    static void addBoardFrames();

    // A piece in the tray node; empty when `shapeId` is negative.
    Shape* makeShape(int shapeId, int type = 2);
    // Moves the piece so that its head cell lies `nudge` units from the centre of board cell
    // `head`, as a finger dragging it would, and lets the board preview it.
    void dragTo(Shape* shape, BoardCoord head, engine::Vec2 nudge = {});
    // Drags to the cell, then releases there.
    void drop(Shape* shape, BoardCoord head);
    // The scene's part of a drop: the tray forgets the placed piece.
    void forgetPlacedPieces();

    // Fills the listed cells with plain blocks of `type`.
    void fill(const BoardCoords& cells, int type = 1);
    void fillRowExcept(int row, std::vector<int> columns, int type = 1);
    void fillColumnExcept(int col, std::vector<int> rows, int type = 1);

    std::uint64_t frame() const { return log.frame(); }
    void stepSeconds(float seconds) { harness.stepSeconds(seconds); }

    engine::testing::Harness harness;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<PlaceBoard> board;
    engine::RefPtr<engine::Node> tray;
    std::vector<engine::RefPtr<Shape>> shapes;
    EventLog log;
};

// Every block in the scene tree, pieces and board alike.
int countBlocksInTree(const engine::Node& root);

} // namespace velmora::testing
