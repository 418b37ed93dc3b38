// A board, a tray and a tutorial overlay laid out as a mode lays them out, with the messages of a
// tutorial run wired the way the modes run it: the guided drag preview, a step after each placement
// after the mode's wait, and Arcade's ball and turn steps. The energy ball is stood in for by a
// button at its place that switches rotation on.
#pragma once

#include "HeadlessClassic.h"
#include "core/PlaceBoard.h"
#include "core/TouchBoard.h"
#include "guide/GuideLayer.h"
#include "shell/BaseScene.h"
#include "shell/SimpleButton.h"

#include <functional>
#include <gtest/gtest.h>

namespace velmora::test {

struct ModeLayout {
    GuideType type = GUIDE_TYPE_CLASSIC;
    const char* name = "";
    engine::Size slotSize;
    float trayScale = 1;
    // From the board's position.
    engine::Vec2 trayOffset;
    bool rotation = false;
};

inline constexpr engine::Vec2 kBoardOffsetPerHeight{0, 0.04f};
inline constexpr engine::Vec2 kBallOffset{-280, -467};
inline constexpr ModeLayout kClassicLayout{GUIDE_TYPE_CLASSIC, "classic", {230, 228}, 0.4f, {0, -467}, false};
inline constexpr ModeLayout kArcadeLayout{GUIDE_TYPE_ARCADE, "arcade", {180, 228}, 0.35f, {72, -467}, true};
inline constexpr ModeLayout kBombLayout{GUIDE_TYPE_BOMB, "bomb", {230, 228}, 0.4f, {0, -467}, false};
// Arcade's steps that teach the ball and the turn, and the turned piece that step 4 asks for.
inline constexpr int kBallStep = 3;
inline constexpr int kTurnStep = 4;
inline constexpr int kTurnedShape = 6;

class GuideStage : public BaseScene {
public:
    using BaseScene::init;
    bool init(const ModeLayout& layout);
    bool handleMessage(const Telegram& telegram) override;

    int stepNumber() const { return guide->getCurStep() ? guide->getCurStep()->step : 0; }
    // The screen point of a point of the overlay.
    engine::Vec2 onScreen(engine::Vec2 layerPoint) const { return guide->convertToWorldSpace(layerPoint); }

    ModeLayout layout;
    engine::RefPtr<engine::Node> gameLayer;
    engine::RefPtr<PlaceBoard> board;
    engine::RefPtr<TouchBoard> tray;
    engine::RefPtr<SimpleButton> ball;
    engine::RefPtr<GuideLayer> guide;
    bool finished = false;

private:
    void runGuide();
    // The next step (or the end) after the mode's wait.
    void advance();
    void after(float delay, const std::function<void()>& action);
    void onShapeRotated();
    Shape* turnedPiece() const;
};

// The headless platform with the real resources and a stage of one mode on screen.
class GuideStageTest : public ::testing::Test {
protected:
    explicit GuideStageTest(engine::Size designSize = {720, 1280}) : game(designSize) {}
    static void SetUpTestSuite() { testing::loadGameResources(VELMORA_RESOURCES); }
    static void TearDownTestSuite() { testing::unloadGameResources(); }

    // False when the stage cannot be built (no script of that mode).
    bool startStage(const ModeLayout& layout);
    // Runs frames until the next step shows or the tutorial is over.
    void waitForNextStep();
    // The slot whose touch rectangle holds the screen point, -1 for none.
    int slotAt(engine::Vec2 point) const;
    // Where the finger of the current step starts, on screen.
    engine::Vec2 touchAreaOnScreen() const { return stage->onScreen(stage->guide->getTouchAreaPos()); }
    void tapTouchArea() { game.harness.tap(touchAreaOnScreen()); }
    // Taps the piece of the slot until it has the type (at most one full round of turns).
    void turnUntil(int slot, int shapeType);
    // Drags the piece of the slot from the touch area to where its head lands on the step's head.
    void dragToHead(int slot);
    // Plays the current step by its highlighted move and waits for the next one.
    void playStep();
    // Messages of the type posted since the bus held `from` messages.
    int countSince(std::size_t from, int type) const;

    testing::HeadlessClassic game;
    GuideStage* stage = nullptr;
};

} // namespace velmora::test
