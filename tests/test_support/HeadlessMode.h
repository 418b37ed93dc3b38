// A headless game of one mode as the app runs it, for the scenario tests and the play benchmarks: the
// build's generated resources, the null renderer, a recording audio backend, settings in memory, a
// host registered in the native bridge that records what the game asks of it, frames of 1/60 s, and
// a player that drags each piece to the first place it fits.
#pragma once

#include "FingerPoints.h"
#include "GameResourceFiles.h"
#include "RecordingHost.h"
#include "ReturningPlayer.h"
#include "core/BlockPool.h"
#include "core/BoardCoord.h"
#include "core/CellGrid.h"
#include "core/ClearLineData.h"
#include "core/IMessageHandler.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "core/PlaceBoard.h"
#include "core/Shape.h"
#include "core/ShapeConfig.h"
#include "core/TouchBoard.h"
#include "effects/ClearParticlePool.h"
#include "engine/draw/BitmapFont.h"
#include "engine/draw/NullRenderer.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/MemorySettingsBackend.h"
#include "engine/platform/NativeHostRegistry.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/skeletal/ArmatureDataStore.h"
#include "engine/testing/Harness.h"
#include "modes/ModeScene.h"
#include "modes/TopBoard.h"
#include "shell/JniUtils.h"
#include "shell/UserData.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmora::testing {

// What the bus carried, with the frame of each post.
struct Posted {
    int type = 0;
    std::uint64_t frame = 0;
    ClearLineData lines; // MSG_LINES_CLEARED
    int count = 0;       // MSG_SHAPE_PLACED
};

class BusLog : public IMessageHandler {
public:
    BusLog() { MessageDispatcher::getInstance()->attach(this); }
    bool handleMessage(const Telegram& telegram) override {
        Posted posted;
        posted.type = telegram.type;
        posted.frame = engine::Director::getInstance().getFrameIndex();
        if (telegram.type == MSG_LINES_CLEARED && telegram.payload) {
            posted.lines = *static_cast<const ClearLineData*>(telegram.payload);
        } else if (telegram.type == MSG_SHAPE_PLACED && telegram.payload) {
            posted.count = *static_cast<const int*>(telegram.payload);
        }
        messages.push_back(posted);
        return true;
    }
    std::vector<Posted> ofType(int type) const {
        std::vector<Posted> found;
        std::copy_if(messages.begin(), messages.end(), std::back_inserter(found),
                     [type](const Posted& posted) { return posted.type == type; });
        return found;
    }
    std::vector<Posted> messages;
};

// One move of the player: which slot goes where, and what the rules say it must score.
struct Move {
    int slot = -1;
    BoardCoord head;
    int lines = 0;
    int score = 0;
};

// The app's platform for one test or benchmark run of the mode scene `SceneT`. Singletons are torn
// down after the scene.
template <typename SceneT>
class HeadlessMode {
public:
    // Seconds a player waits after each move: the tray's slide-in, the clears and the shake are over.
    static constexpr float kSettleSeconds = 0.6f;
    static constexpr int kDragMoves = 8;

    // A returning player has seen every tutorial; a new one meets them on the first game of each mode.
    enum class Player { Returning, New };

    explicit HeadlessMode(engine::Size designSize = {720, 1280}, Player player = Player::Returning)
        : player_(player), harness(designSize) {
        engine::SettingsStore::getInstance().setBackend(std::move(memoryBackend_));
        harness.director().setRenderer(&renderer);
        markTutorialsSeen();
    }
    ~HeadlessMode() {
        harness.director().setRenderer(nullptr);
        engine::Director::destroyInstance();
        BlockPool::destroyInstance();
        ClearParticlePool::destroyInstance();
        engine::ArmatureDataStore::destroyInstance();
        engine::Audio::destroyInstance();
        UserData::destroyInstance();
        bus.reset();
        MessageDispatcher::destroyInstance();
        engine::SettingsStore::getInstance().setBackend(nullptr);
    }
    HeadlessMode(const HeadlessMode&) = delete;
    HeadlessMode& operator=(const HeadlessMode&) = delete;

    // Builds a scene of the mode and runs it (replacing the one on screen).
    SceneT* start() {
        engine::RefPtr<SceneT> built = SceneT::create();
        if (!built) {
            return nullptr;
        }
        harness.runScene(built);
        return scene();
    }
    // The scene on screen.
    SceneT* scene() const { return dynamic_cast<SceneT*>(engine::Director::getInstance().getRunningScene()); }

    // The first slot (in order) whose piece fits, at its first place in row-major order.
    std::optional<Move> firstFit() const {
        const SceneT* game = scene();
        if (!game) {
            return std::nullopt;
        }
        for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
            const Shape* shape = game->getTouchBoard()->getShape(slot);
            if (!shape || shape->isEmpty()) {
                continue;
            }
            const BoardCoords heads = game->getPlaceBoard()->getValidPlaceList(shape->getCellOffsets());
            if (!heads.empty()) {
                return predict(slot, heads.front());
            }
        }
        return std::nullopt;
    }

    // What placing that piece there does by the rules, worked out on a copy of the board.
    Move predict(int slot, BoardCoord head) const {
        const SceneT& game = *scene();
        const Shape& shape = *game.getTouchBoard()->getShape(slot);
        CellGrid grid = game.getPlaceBoard()->getGrid();
        const BoardCoords cells = PlaceBoard::getRelativeCoordList(shape.getCellOffsets(), head);
        for (const BoardCoord cell : cells) {
            grid.setType(cell, 1);
        }
        std::set<int> rows;
        std::set<int> columns;
        for (const BoardCoord cell : cells) {
            if (grid.isRowFull(cell.row)) {
                rows.insert(cell.row);
            }
            if (grid.isColumnFull(cell.col)) {
                columns.insert(cell.col);
            }
        }
        const int lines = static_cast<int>(rows.size() + columns.size());
        return Move{slot, head, lines, static_cast<int>(cells.size()) + 5 * lines * (lines + 1)};
    }

    // Where a finger starts to pick up the piece of a slot, and where it lets go so that the
    // piece's head lands on the cell (the tray holds a lifted piece above the finger).
    engine::Vec2 slotPoint(int slot) const {
        const TouchBoard& tray = *scene()->getTouchBoard();
        return tray.convertToWorldSpace(tray.getPosByIndex(slot));
    }
    engine::Vec2 dropPoint(int slot, BoardCoord head) const {
        const SceneT& game = *scene();
        return test::fingerOverCell(*game.getPlaceBoard(), *game.getTouchBoard()->getShape(slot), head);
    }

    // Drags the piece from its slot onto the cell, then lets the frames run.
    void play(const Move& move, float settleSeconds = kSettleSeconds) {
        harness.drag(slotPoint(move.slot), dropPoint(move.slot, move.head), kDragMoves);
        harness.stepSeconds(settleSeconds);
    }

    // Plays first-fit moves until none fits or `maxMoves` were made; returns the moves.
    std::vector<Move> playUntilStuck(int maxMoves = 10000) {
        std::vector<Move> moves;
        while (static_cast<int>(moves.size()) < maxMoves) {
            const std::optional<Move> move = firstFit();
            if (!move) {
                break;
            }
            play(*move);
            moves.push_back(*move);
        }
        return moves;
    }

    // From here on the settings live in the file of that directory, as on the desktop; the user data
    // is read from it afresh.
    void useSettingsDirectory(const std::filesystem::path& directory) {
        UserData::destroyInstance();
        engine::SettingsStore::getInstance().openDirectory(directory);
        markTutorialsSeen();
    }

    int curScore() const { return scene()->getTopBoard()->getCurScore(); }
    UserData& userData() const { return *UserData::getInstance(); }
    // The mode's saved game in the user data.
    const GameSave& storedSave() const { return (userData().*SceneT::profile().save)(); }
    void storeSave(const GameSave& save) const { (userData().*SceneT::profile().storeSave)(save); }
    // The settings in memory, unless a settings directory is in use.
    const engine::MemorySettingsBackend& settings() const { return *memory_; }

private:
    void markTutorialsSeen() const {
        if (player_ == Player::Returning) {
            testing::markTutorialsSeen();
        }
    }

    Player player_;
    std::unique_ptr<engine::MemorySettingsBackend> memoryBackend_ =
        std::make_unique<engine::MemorySettingsBackend>();
    engine::MemorySettingsBackend* memory_ = memoryBackend_.get();

public:
    RecordingHost host;
    engine::RecordingAudioBackend& audio =
        engine::Audio::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    std::unique_ptr<BusLog> bus = std::make_unique<BusLog>();
    engine::testing::Harness harness;
    engine::NullRenderer renderer;
};

} // namespace velmora::testing
