/*
 * A small scene that runs a mode's tutorial on a real board and tray without the mode's own scene,
 * and the fixture that plays it by touches. Messages drive it: handleMessage passes drags and
 * drops to the board, and a placed piece or a pressed ball calls advance, which hides the overlay
 * and, after the script's delay, shows the next step through runGuide. When no step is left, board
 * and tray are reset and finished is set. The fixture's waiting relies on that flag and on the
 * overlay's visibility, and its helpers need a successful startStage.
 */
#include "GuideStage.h"

#include "FingerPoints.h"
#include "core/BlockPool.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "effects/ClearParticlePool.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace velmora::test {

bool GuideStage::init(const ModeLayout& modeLayout) {
    if (!BaseScene::init()) {
        return false;
    }
    layout = modeLayout;
    engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    gameLayer = engine::Node::create();
    // The layer's origin is the middle of the visible area, so the positions below are offsets
    // from the centre.
    gameLayer->setPosition(director.getVisibleOrigin() + engine::Vec2{visible.width / 2, visible.height / 2});
    addChild(gameLayer);
    if (engine::RefPtr<engine::Sprite> background =
            engine::Sprite::createWithSpriteFrameName("game_bg.png")) {
        // Scaled by height alone, keeping the proportions: a 640 high frame on a 1280 high view
        // gets scale 2, whatever its width.
        background->setScale(visible.height / background->getContentSize().height);
        gameLayer->addChild(background);
    }
    const engine::Vec2 boardPos{0, kBoardOffsetPerHeight.y * visible.height};
    board = PlaceBoard::create();
    board->setPosition(boardPos);
    gameLayer->addChild(board);
    if (layout.rotation) {
        ball = SimpleButton::createWithSpriteFrameName("game_rotate_bg.png", [](engine::Node*) {
            MessageDispatcher::getInstance()->dispatch(MSG_ROTATE_ON);
        });
        ball->setPosition(boardPos + kBallOffset);
        gameLayer->addChild(ball);
    }
    tray = TouchBoard::create(layout.slotSize, layout.trayScale);
    tray->setPosition(boardPos + layout.trayOffset);
    tray->setOriginalPos(tray->getPosition());
    gameLayer->addChild(tray);
    if (layout.rotation) {
        tray->createRotateNode();
        // Stays hidden until MSG_ROTATE_ON shows it.
        tray->setRotateVisible(false);
    }
    guide = GuideLayer::create(layout.type);
    if (!guide) {
        return false;
    }
    // Cancels the tray's own offset, so that overlay points are measured from gameLayer's origin:
    // for a tray at (0, -400) the overlay sits at (0, 400) inside it.
    guide->setPosition(-tray->getPosition());
    tray->addChild(guide, 2);
    runGuide();
    return true;
}

// Shows the current step, then adds what rotation layouts need: the piece in slot 1 is grey on the
// ball and turn steps, and on the turn step the finger clicks instead of moving, since the piece
// has to be tapped before it can be dropped.
void GuideStage::runGuide() {
    guide->showStep(*board, *tray);
    const int step = stepNumber();
    if (layout.rotation && (step == kBallStep || step == kTurnStep)) {
        if (Shape* piece = turnedPiece()) {
            for (const auto& block : piece->getBlocks()) {
                block->setGray(true, 0, 0);
            }
        }
        if (step == kTurnStep) {
            guide->stopFingerAni();
            guide->clickFinger();
        }
    }
}

// Hides the overlay before anything else, because waitForNextStep takes a visible overlay as the
// sign that the next step has begun.
void GuideStage::advance() {
    guide->setVisible(false);
    // Read before nextStep, which changes the current step. Going from a step with delay 1.5 to
    // one with 0.5, arcade waits 1.5 s and the other modes 0.5 s; after the last step each mode
    // waits the delay of the step it leaves.
    const float leftDelay = guide->getCurStep()->delay;
    if (!guide->nextStep()) {
        // The real game starts on a fresh board, which ends whatever still dies on this one.
        after(leftDelay, [this] {
            board->reset();
            tray->reset();
            // The overlay stays hidden from here on, so this flag is what ends waitForNextStep
            // after the last step.
            finished = true;
        });
        return;
    }
    // Arcade waits after the step it leaves, the others before the step they enter.
    after(layout.type == GUIDE_TYPE_ARCADE ? leftDelay : guide->getCurStep()->delay, [this] { runGuide(); });
}

// With no delay the action runs inside this call, so the next step can already be showing when
// advance returns to handleMessage.
void GuideStage::after(float delay, const std::function<void()>& action) {
    if (delay > 0) {
        scheduleOnce([action](float) { action(); }, delay, "guideStep");
    } else {
        action();
    }
}

Shape* GuideStage::turnedPiece() const {
    Shape* piece = tray->getShape(1);
    // An empty slot counts as no piece, which spares the callers a second check.
    return piece && !piece->isEmpty() ? piece : nullptr;
}

// Keeps colour and finger in line with the piece after each turn. Type 6 gets its colours back and
// a finger that shows the drag; any other type is grey with a clicking finger, so one tap too many
// turns it grey again.
void GuideStage::onShapeRotated() {
    Shape* piece = turnedPiece();
    if (!layout.rotation || stepNumber() != kTurnStep || !piece) {
        return;
    }
    const bool turned = piece->getShapeType() == kTurnedShape;
    guide->stopFingerAni();
    if (turned) {
        guide->moveFinger();
    } else {
        guide->clickFinger();
    }
    for (const auto& block : piece->getBlocks()) {
        block->setGray(!turned, 0, 0);
    }
}

bool GuideStage::handleMessage(const Telegram& telegram) {
    BaseScene::handleMessage(telegram);
    switch (telegram.type) {
    case MSG_SHAPE_DRAGGING:
        // The step's head cell goes along with the shape, so the board knows which cell this step
        // wants.
        board->onGuideShapeDragging(static_cast<Shape*>(telegram.payload),
                                    guide->getCurStep()->validHeadCoord);
        guide->stopFingerAni();
        break;
    case MSG_SHAPE_DROPPED:
        board->onShapePlace(static_cast<Shape*>(telegram.payload));
        break;
    case MSG_SHAPE_PLACED:
        // The tray has to settle the placed piece first, because advance may deal the next step at
        // once when the delay is 0.
        tray->onPlaceSuc();
        advance();
        break;
    case MSG_PLACE_FAILED:
        tray->onPlaceFailed();
        // The drag stopped the finger, so a failed drop has to start it again for the next try.
        guide->startFingerAni();
        break;
    case MSG_ROTATE_ON:
        tray->setRotateVisible(true);
        // Pressing the ball is the whole move of its step, so nothing has to be placed before
        // going on.
        advance();
        break;
    case MSG_PLACE_SUCCEEDED:
        tray->setRotateVisible(false);
        break;
    case MSG_SHAPE_ROTATED:
        onShapeRotated();
        break;
    default:
        break;
    }
    return true;
}

bool GuideStageTest::startStage(const ModeLayout& layout) {
    // Both pools are filled before the stage is built, since its init already shows the first
    // step.
    BlockPool::getInstance()->initPool(50);
    ClearParticlePool::getInstance()->initPool(24);
    engine::RefPtr<GuideStage> built = engine::createInitialised<GuideStage>(layout);
    if (!built) {
        return false;
    }
    game.harness.runScene(built);
    stage = built.get();
    return true;
}

void GuideStageTest::waitForNextStep() {
    // Longer than any wait of the shipped scripts.
    constexpr float kLongestWait = 5.0f;
    // Stops on the next step, on the end of the tutorial or after 5 s, so a stuck step cannot hang
    // the test.
    for (float waited = 0; waited < kLongestWait && !stage->guide->isVisible() && !stage->finished;
         waited += engine::testing::Harness::kFrameTime) {
        game.harness.step();
    }
}

int GuideStageTest::slotAt(engine::Vec2 point) const {
    const engine::Vec2 local = stage->tray->convertToNodeSpace(point);
    for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
        if (stage->tray->getTouchRect(slot).containsPoint(local)) {
            return slot;
        }
    }
    return -1;
}

void GuideStageTest::turnUntil(int slot, int shapeType) {
    const Shape& piece = *stage->tray->getShape(slot);
    // Four taps are a full round, so a type the piece can never reach ends the loop with the piece
    // back as it began.
    for (int taps = 0; taps < 4 && piece.getShapeType() != shapeType; ++taps) {
        tapTouchArea();
        // A turn takes 0.1 s.
        game.harness.stepSeconds(0.2f);
    }
}

void GuideStageTest::dragToHead(int slot) {
    const Shape& piece = *stage->tray->getShape(slot);
    game.harness.drag(touchAreaOnScreen(),
                      fingerOverCell(*stage->board, piece, stage->guide->getCurStep()->validHeadCoord),
                      testing::HeadlessClassic::kDragMoves);
}

void GuideStageTest::playStep() {
    const int slot = slotAt(touchAreaOnScreen());
    // A touch area outside the slots is a button such as the ball, and a tap completes it.
    if (slot < 0) {
        tapTouchArea();
    } else {
        if (stage->layout.rotation && stage->stepNumber() == kTurnStep) {
            turnUntil(slot, kTurnedShape);
        }
        dragToHead(slot);
    }
    waitForNextStep();
}

// `from` is the size of the message list noted before a move, so older messages are left out:
// noted at 10 with 14 now, the last four are looked at.
int GuideStageTest::countSince(std::size_t from, int type) const {
    const auto& messages = game.bus->messages;
    return static_cast<int>(
        std::count_if(messages.begin() + static_cast<std::ptrdiff_t>(from), messages.end(),
                      [type](const testing::Posted& posted) { return posted.type == type; }));
}

} // namespace velmora::test
