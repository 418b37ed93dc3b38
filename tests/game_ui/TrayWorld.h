#pragma once

#include "UiWorld.h"
#include "core/PlaceBoard.h"
#include "core/TouchBoard.h"
#include "shell/BaseScene.h"

namespace velmora::test {

// A scene that wires the board and the tray together the way the mode scenes do: the tray's drags
// go to the board's preview, its drops to the board, and the board's verdict back to the tray.
class TrayScene : public BaseScene {
public:
    bool init() override;
    bool handleMessage(const Telegram& telegram) override;

    engine::RefPtr<PlaceBoard> board;
    engine::RefPtr<TouchBoard> tray;
};

// The catalogue, a 50-block pool and a running TrayScene: the board at (360, 640), the tray with
// slots of 230 x 228 and pieces at scale 0.4 at (360, 173), slot 1 in the middle.
class TrayWorld : public UiWorld {
protected:
    static constexpr engine::Vec2 kTrayPos{360, 173};
    static constexpr const char* kDropBack = "Audio/dropBack.ogg";

    void SetUp() override;
    void TearDown() override;

    // Where slot i's centre is on screen.
    engine::Vec2 slotOnScreen(int index) const;
    // Where a finger must be for the held piece's head to sit on the centre of board cell (row, col).
    engine::Vec2 fingerOverCell(const Shape& shape, int row, int col) const;
    // Fills slot i with piece `shapeId` in colour `type`, at rest.
    Shape& fill(int index, int shapeId, int type = 3);

    TrayScene* scene_ = nullptr;
    TouchBoard* tray_ = nullptr;
    PlaceBoard* board_ = nullptr;
};

} // namespace velmora::test
