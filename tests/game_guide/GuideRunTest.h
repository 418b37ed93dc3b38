// A new player's first game of a mode: the real mode scene on the headless platform with its
// tutorial running, and a finger that plays each step by its highlighted move.
#pragma once

#include "HeadlessClassic.h"
#include "TempDir.h"
#include "core/PlaceBoard.h"
#include "core/TouchBoard.h"
#include "guide/GuideLayer.h"
#include "modes/ArcadeScene.h"
#include "modes/BombScene.h"
#include "modes/ClassicScene.h"
#include "modes/ModeScene.h"

#include <gtest/gtest.h>
#include <ostream>

namespace velmora::test {

struct GuidedMode {
    GuideType type = GUIDE_TYPE_CLASSIC;
    const char* name = "";
    const ModeProfile& (*profile)() = nullptr;
};

inline void PrintTo(const GuidedMode& mode, std::ostream* out) {
    *out << mode.name;
}

inline constexpr GuidedMode kClassicMode{GUIDE_TYPE_CLASSIC, "classic", &ClassicScene::profile};
inline constexpr GuidedMode kArcadeMode{GUIDE_TYPE_ARCADE, "arcade", &ArcadeScene::profile};
inline constexpr GuidedMode kBombMode{GUIDE_TYPE_BOMB, "bomb", &BombScene::profile};
// Arcade's steps that teach the ball and the turn, and the turned piece that step 4 asks for.
inline constexpr int kBallStep = 3;
inline constexpr int kTurnStep = 4;
inline constexpr int kTurnedShape = 6;

class GuideRunTest : public ::testing::Test {
protected:
    using Headless = testing::HeadlessClassic;

    explicit GuideRunTest(engine::Size designSize = {720, 1280}) : game(designSize, Headless::Player::New) {}
    static void SetUpTestSuite() { testing::loadGameResources(VELMORA_RESOURCES); }
    static void TearDownTestSuite() { testing::unloadGameResources(); }
    void TearDown() override;

    // Puts a scripts file in place of the shipped one (none for a null text) and reads it from there.
    void useScripts(const char* json);

    // Builds the mode's scene and puts it on screen; false when it cannot be built.
    bool startMode(const GuidedMode& guided);
    ModeScene& scene() const;
    // Null once the tutorial is over.
    GuideLayer* guide() const { return scene().getGuideLayer(); }
    PlaceBoard& board() const { return *scene().getPlaceBoard(); }
    TouchBoard& tray() const { return *scene().getTouchBoard(); }
    // 0 when no tutorial runs.
    int stepNumber() const;
    // The screen point of a point of the overlay.
    engine::Vec2 onScreen(engine::Vec2 layerPoint) const { return guide()->convertToWorldSpace(layerPoint); }

    // Runs frames until the next step shows or the real game has started.
    void waitForNextStep();
    // The slot whose touch rectangle holds the screen point, -1 for none.
    int slotAt(engine::Vec2 point) const;
    // Where the finger of the current step starts, on screen.
    engine::Vec2 touchAreaOnScreen() const { return onScreen(guide()->getTouchAreaPos()); }
    void tapTouchArea() { game.harness.tap(touchAreaOnScreen()); }
    // Taps the piece of the slot until it has the type (at most one full round of turns).
    void turnUntil(int slot, int shapeType);
    // Drags the piece of the slot from the touch area to where its head lands on the step's head.
    void dragToHead(int slot);
    // Plays the current step by its highlighted move and waits for the next one.
    void playStep();
    // Messages of the type posted since the bus held `from` messages.
    int countSince(std::size_t from, int type) const;

    GuidedMode mode;
    TempDir dir;
    Headless game;
};

} // namespace velmora::test
