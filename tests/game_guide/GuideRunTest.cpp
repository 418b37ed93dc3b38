/*
 * Plays a mode's tutorial by touches alone. After startMode has put the scene on screen, playStep
 * finds what lies under the current step's touch area, taps it or drags the piece there, then runs
 * frames until the overlay shows again or guiding ends. The helpers that read the scene, guide,
 * board or tray need a successful startMode first.
 */
#include "GuideRunTest.h"

#include "FingerPoints.h"
#include "engine/platform/FileAccess.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace velmora::test {

void GuideRunTest::TearDown() {
    // FileAccess is shared by the whole process, so a root set by useScripts would otherwise carry
    // over into the next test.
    engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
}

void GuideRunTest::useScripts(const char* json) {
    std::filesystem::create_directories(dir / "Config");
    if (json) {
        writeFile(dir / GuideLayer::kScriptFile, json);
    } else {
        // An earlier call in the same test may have written a file here.
        std::filesystem::remove(dir / GuideLayer::kScriptFile);
    }
    engine::FileAccess::getInstance().setResourceRoot(dir.path().string());
}

bool GuideRunTest::startMode(const GuidedMode& guided) {
    mode = guided;
    engine::RefPtr<engine::Scene> built = mode.profile().create();
    if (!built) {
        return false;
    }
    game.harness.runScene(built);
    return true;
}

ModeScene& GuideRunTest::scene() const {
    return *dynamic_cast<ModeScene*>(engine::Director::getInstance().getRunningScene());
}

int GuideRunTest::stepNumber() const {
    const StepData* step = guide() ? guide()->getCurStep() : nullptr;
    return step ? step->step : 0;
}

void GuideRunTest::waitForNextStep() {
    // Longer than any wait of the shipped scripts.
    constexpr float kLongestWait = 5.0f;
    // Running out of time is not reported, so a caller has to check the step number itself.
    for (float waited = 0; waited < kLongestWait && scene().isGuiding() && !guide()->isVisible();
         waited += engine::testing::Harness::kFrameTime) {
        game.harness.step();
    }
}

int GuideRunTest::slotAt(engine::Vec2 point) const {
    const engine::Vec2 local = tray().convertToNodeSpace(point);
    for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
        if (tray().getTouchRect(slot).containsPoint(local)) {
            return slot;
        }
    }
    return -1;
}

void GuideRunTest::turnUntil(int slot, int shapeType) {
    const Shape& piece = *tray().getShape(slot);
    // The type is read again after each tap, and a piece already of the wanted type gets none.
    for (int taps = 0; taps < 4 && piece.getShapeType() != shapeType; ++taps) {
        tapTouchArea();
        // A turn takes 0.1 s.
        game.harness.stepSeconds(0.2f);
    }
}

void GuideRunTest::dragToHead(int slot) {
    const Shape& piece = *tray().getShape(slot);
    game.harness.drag(touchAreaOnScreen(),
                      fingerOverCell(board(), piece, guide()->getCurStep()->validHeadCoord),
                      Headless::kDragMoves);
}

void GuideRunTest::playStep() {
    const int slot = slotAt(touchAreaOnScreen());
    if (slot < 0) {
        tapTouchArea();
    } else {
        // The turn comes before the drag because dragToHead works out its end point from the piece
        // as it then is.
        if (mode.type == GUIDE_TYPE_ARCADE && stepNumber() == kTurnStep) {
            turnUntil(slot, kTurnedShape);
        }
        dragToHead(slot);
    }
    waitForNextStep();
}

int GuideRunTest::countSince(std::size_t from, int type) const {
    const auto& messages = game.bus->messages;
    return static_cast<int>(
        std::count_if(messages.begin() + static_cast<std::ptrdiff_t>(from), messages.end(),
                      [type](const testing::Posted& posted) { return posted.type == type; }));
}

} // namespace velmora::test
