/*
 * Builds and takes down the small world the board tests run in and gathers what happens there into
 * one log. Sounds and vibrations reach EventLog::add through currentLog, bus messages through
 * handleMessage, so all three end up in one ordered list. The drag and drop helpers drive the
 * board through its own entry points, and the fill helpers through its save-string loader. All of
 * them need the scene that SetUp builds; TearDown destroys the pool, catalogue and dispatcher
 * afterwards.
 */
#include "BoardWorld.h"

#include "core/BlockPool.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "core/ShapeConfig.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/Texture2D.h"
#include "engine/platform/Audio.h"
#include "engine/platform/AudioBackend.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/MemorySettingsBackend.h"
#include "engine/platform/NativeHostRegistry.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "shell/JniUtils.h"
#include "shell/UserData.h"

#include <algorithm>

namespace velmora::testing {

namespace {

// Points at the running test's log between SetUp and TearDown. The audio backend and the host
// method are handed over to the engine and hold no fixture, so this is their way to the log.
EventLog* currentLog = nullptr;

class LoggingAudio : public engine::AudioBackend {
public:
    void preload(const std::string&) override {}
    void playEffect(const std::string& path, float volume) override {
        EXPECT_EQ(volume, 1.0f);
        if (currentLog) {
            Event event;
            event.type = kSoundEvent;
            event.sound = path;
            currentLog->add(event);
        }
    }
    void pauseAll() override {}
    void resumeAll() override {}
    void stopAll() override {}
    void end() override {}
};

engine::RefPtr<engine::Texture2D> frameTexture() {
    engine::Image image;
    image.width = 4;
    image.height = 4;
    image.pixels.assign(4 * 4 * 4, 255);
    return engine::Texture2D::createWithImage(image);
}

} // namespace

// Copies the payload into the event by type, so tests can read the values later without following
// the pointer. A cast from void* is not checked: each case must name exactly the type posted with
// that message. A message type without a case keeps only the raw pointer.
bool EventLog::handleMessage(const Telegram& telegram) {
    Event event;
    event.type = telegram.type;
    event.payload = telegram.payload;
    switch (telegram.type) {
    case MSG_BLOCK_CLEARED:
        event.block = *static_cast<const ClearBlockData*>(telegram.payload);
        break;
    case MSG_LINES_CLEARED:
        event.lines = *static_cast<const ClearLineData*>(telegram.payload);
        break;
    case MSG_SHAPE_PLACED:
        event.count = *static_cast<const int*>(telegram.payload);
        break;
    case MSG_BOMB_EXPLODED:
        event.position = *static_cast<const engine::Vec2*>(telegram.payload);
        break;
    case MSG_STAR_RELEASED:
        event.position = static_cast<const engine::Node*>(telegram.payload)->getPosition();
        break;
    default:
        break;
    }
    if (board) {
        event.boardAtPost = board->getSaveStr();
    }
    add(std::move(event));
    return true;
}

void EventLog::add(Event event) {
    event.frame = frame();
    events.push_back(std::move(event));
}

std::uint64_t EventLog::frame() const {
    return engine::Director::getInstance().getFrameIndex();
}

std::vector<Event> EventLog::ofType(int type) const {
    std::vector<Event> found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                 [type](const Event& event) { return event.type == type; });
    return found;
}

std::vector<int> EventLog::types() const {
    std::vector<int> found;
    for (const Event& event : events) {
        found.push_back(event.type);
    }
    return found;
}

void BoardWorld::addFrame(const std::string& name) {
    static engine::RefPtr<engine::Texture2D> texture;
    texture = frameTexture();
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 4, 4), false, {}, engine::Size(80, 80)),
        name);
}

void BoardWorld::addBoardFrames() {
    for (int type = 1; type <= 7; ++type) {
        addFrame("game_block_" + std::to_string(type) + ".png");
    }
    for (const char* name :
         {"game_block_gray.png", "game_block_bg.png", "game_block_hint.png", "game_center_bg.png",
          "game_power_bg.png", "game_power_mask.png", "game_star.png", "game_bomb.png"}) {
        addFrame(name);
    }
}

// currentLog comes first because the sound and vibration hooks write through it. The log is
// attached to the dispatcher last, so messages posted while the scene is being built stay out of
// it.
void BoardWorld::SetUp() {
    currentLog = &log;
    engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
    engine::SettingsStore::getInstance().setBackend(std::make_unique<engine::MemorySettingsBackend>());
    engine::Audio::getInstance().setBackend(std::make_unique<LoggingAudio>());
    auto host = std::make_unique<engine::NativeHostRegistry>();
    // (I)V is the JNI signature for one int and no result, which is why args[0] is read as an int.
    host->registerMethod({JniUtils::kHostClass, "doVibrate", "(I)V"},
                         [](std::span<const engine::HostArgument> args) {
                             Event event;
                             event.type = kVibrationEvent;
                             event.count = std::get<int>(args[0]);
                             currentLog->add(event);
                             return engine::HostResult{};
                         });
    engine::HostBridge::setInstance(std::move(host));
    // A failed ASSERT returns from SetUp; GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(ShapeConfig::getInstance()->parse());
    addBoardFrames();
    BlockPool::getInstance()->initPool(50);

    scene = engine::Scene::create();
    board = PlaceBoard::create();
    board->setPosition(360, 640);
    scene->addChild(board);
    tray = engine::Node::create();
    tray->setPosition(360, 150);
    scene->addChild(tray);
    harness.runScene(scene);
    log.board = board.get();
    MessageDispatcher::getInstance()->attach(&log);
}

// The log leaves the dispatcher while that still exists, and the fixture lets go of its pieces and
// nodes before the pool and catalogue are destroyed. currentLog is cleared after the audio and
// host hooks that use it are gone.
void BoardWorld::TearDown() {
    MessageDispatcher::getInstance()->detach(&log);
    log.board = nullptr;
    shapes.clear();
    board = nullptr;
    tray = nullptr;
    scene = nullptr;
    BlockPool::destroyInstance();
    ShapeConfig::destroyInstance();
    UserData::destroyInstance();
    MessageDispatcher::destroyInstance();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::HostBridge::setInstance(nullptr);
    engine::Audio::destroyInstance();
    engine::SettingsStore::getInstance().setBackend(nullptr);
    currentLog = nullptr;
}

// The shapes list holds a reference, so the raw pointer returned stays valid until TearDown, even
// if the piece leaves the tray.
Shape* BoardWorld::makeShape(int shapeId, int type) {
    engine::RefPtr<Shape> shape = Shape::create();
    if (shapeId >= 0) {
        shape->createNext(shapeId, type);
    }
    tray->addChild(shape, 1);
    shapes.push_back(shape);
    return shape.get();
}

// Board and tray have different origins, so the target is worked out in world space and brought
// back into the space of the piece's parent. headPos is subtracted in world units, which fits a
// piece that is neither scaled nor turned.
void BoardWorld::dragTo(Shape* shape, BoardCoord head, engine::Vec2 nudge) {
    const engine::Vec2 headWorld =
        board->convertToWorldSpace(PlaceBoard::getPosByCoord(head.row, head.col) + nudge);
    const engine::Vec2 originWorld = headWorld - shape->getShapeData().headPos;
    shape->setPosition(shape->getParent()->convertToNodeSpace(originWorld));
    board->onShapeDragging(shape);
}

void BoardWorld::drop(Shape* shape, BoardCoord head) {
    dragTo(shape, head);
    board->onShapePlace(shape);
    forgetPlacedPieces();
}

void BoardWorld::forgetPlacedPieces() {
    for (const auto& shape : shapes) {
        // A piece counts as placed once its first block has another parent. After a refused drop
        // the blocks are still its children, and it keeps its data. The empty check comes first,
        // since front() on an empty vector is undefined.
        const bool placed =
            !shape->getBlocks().empty() && shape->getBlocks().front()->getParent() != shape.get();
        if (placed) {
            shape->clearData();
        }
    }
}

// Goes through a save string: cell {5, 5} becomes item 5 * 8 + 5 = 45. Cells must lie on the
// board, since row and column index the list directly. A type of 0 is written as "-" too, so this
// cannot empty a cell.
void BoardWorld::fill(const BoardCoords& cells, int type) {
    std::string text;
    std::vector<int> items(kBoardSize * kBoardSize, 0);
    for (const BoardCoord& cell : cells) {
        items[cell.row * kBoardSize + cell.col] = type;
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        // Cells not listed are written as unreadable items, so they keep what they hold.
        text += (k ? "," : "") + (items[k] ? std::to_string(items[k]) : std::string("-"));
    }
    board->loadBlocksByStr(text);
}

// With row 2 and columns {7}, columns 0 to 6 of row 2 are filled; an empty list fills the whole
// row.
void BoardWorld::fillRowExcept(int row, std::vector<int> columns, int type) {
    BoardCoords cells;
    for (int col = 0; col < kBoardSize; ++col) {
        if (std::find(columns.begin(), columns.end(), col) == columns.end()) {
            cells.push_back({row, col});
        }
    }
    fill(cells, type);
}

void BoardWorld::fillColumnExcept(int col, std::vector<int> rows, int type) {
    BoardCoords cells;
    for (int row = 0; row < kBoardSize; ++row) {
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) {
            cells.push_back({row, col});
        }
    }
    fill(cells, type);
}

// Counts the root too if it is a block, and goes down through blocks as well as other nodes.
int countBlocksInTree(const engine::Node& root) {
    int count = dynamic_cast<const Block*>(&root) ? 1 : 0;
    for (const auto& child : root.getChildren()) {
        count += countBlocksInTree(*child);
    }
    return count;
}

} // namespace velmora::testing
