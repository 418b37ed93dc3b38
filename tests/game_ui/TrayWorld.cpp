/*
 * Builds a running scene with a board and a tray and carries messages between them, so a test can
 * follow a piece from slot to board. SetUp readies the catalogue and block pool before it creates
 * the scene, then keeps raw pointers to the scene's parts. TearDown clears those before the
 * harness goes and drops the pool and catalogue last.
 */
#include "TrayWorld.h"

#include "FingerPoints.h"
#include "core/BlockPool.h"
#include "core/MessageType.h"
#include "core/ShapeConfig.h"
#include "engine/platform/FileAccess.h"

#include <cstdlib>

namespace velmora::test {

bool TrayScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    board = PlaceBoard::create();
    board->setPosition(360, 640);
    addChild(board);
    tray = TouchBoard::create({230, 228}, 0.4f);
    tray->setPosition(360, 173);
    // Copies the current position, so it has to follow setPosition.
    tray->setOriginalPos(tray->getPosition());
    addChild(tray);
    return true;
}

bool TrayScene::handleMessage(const Telegram& telegram) {
    BaseScene::handleMessage(telegram);
    switch (telegram.type) {
    case MSG_SHAPE_DRAGGING:
        board->onShapeDragging(static_cast<Shape*>(telegram.payload));
        break;
    case MSG_SHAPE_DROPPED:
        board->onShapePlace(static_cast<Shape*>(telegram.payload));
        break;
    case MSG_SHAPE_PLACED:
        tray->onPlaceSuc();
        break;
    case MSG_PLACE_FAILED:
        tray->onPlaceFailed();
        break;
    default:
        break;
    }
    return true;
}

void TrayWorld::SetUp() {
    UiWorld::SetUp();
    // A fixed seed gives std::rand the same sequence for each test.
    std::srand(7);
    engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
    ASSERT_TRUE(ShapeConfig::getInstance()->parse());
    BlockPool::getInstance()->initPool(50);
    engine::RefPtr<TrayScene> scene = engine::createInitialised<TrayScene>();
    harness_->runScene(scene);
    scene_ = scene.get();
    tray_ = scene->tray.get();
    board_ = scene->board.get();
}

void TrayWorld::TearDown() {
    scene_ = nullptr;
    tray_ = nullptr;
    board_ = nullptr;
    UiWorld::TearDown();
    BlockPool::destroyInstance();
    ShapeConfig::destroyInstance();
}

engine::Vec2 TrayWorld::slotOnScreen(int index) const {
    return tray_->convertToWorldSpace(tray_->getPosByIndex(index));
}

engine::Vec2 TrayWorld::fingerOverCell(const Shape& shape, int row, int col) const {
    // The test:: prefix reaches the free function, which this member's name would otherwise hide.
    return test::fingerOverCell(*board_, shape, {row, col});
}

Shape& TrayWorld::fill(int index, int shapeId, int type) {
    Shape& shape = *tray_->getShape(index);
    shape.createNext(shapeId, type);
    return shape;
}

} // namespace velmora::test
