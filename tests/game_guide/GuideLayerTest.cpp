/*
 * Feeds small inline scripts to the guide layer and checks which of them it accepts, how it moves
 * from step to step, what it cuts out and points at, which touches it lets through and what it
 * loads into the board and tray. The script has to be set before the layer is created or the mode
 * started, because the layer is built from it then. Tests of the script rules create the layer
 * alone; the others start a Classic game and use the layer of its scene.
 */
#include "GuideRunTest.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/FileAccess.h"
#include "engine/scene/Director.h"

#include <filesystem>

namespace velmora::test {
namespace {

// The overlay in a Classic scene, reading a script written for the test.
class GuideLayerTest : public GuideRunTest {
protected:
    // Counts the touches that reach the bottom of the listener order.
    void listenBehindEverything() {
        // Returning true claims the touch, and counting at its beginning makes one tap add exactly
        // one.
        probe = engine::TouchListener::create();
        probe->onTouchBegan = [this](const engine::Touch&) {
            ++reached;
            return true;
        };
        // The positive fixed priority puts the probe behind the scene's own listeners, so it sees
        // just what they let pass.
        engine::Director::getInstance().getEventDispatcher().addListenerWithFixedPriority(probe, 1);
    }

    engine::RefPtr<engine::TouchListener> probe;
    // Starts at 0 in each test, since googletest builds a new fixture for each.
    int reached = 0;
};

// One step on an empty board and tray: touches in the area of slot 0 pass, the board is the place.
constexpr const char* kOneStep =
    R"([{"type": 1, "steps": [{"step": 1, "blockList": "", "shapeList": "", "validHeadCoord": [4, 3],
        "placeAreaPosition": [0, -41], "placeAreaSize": [656, 82],
        "touchAreaPosition": [-230, 0], "touchAreaSize": [190, 190], "delay": 0}]}])";

// The rejected scripts fail one stage later each time: no file, broken JSON, no entry, an entry of
// another mode, no steps, a step that is not an object. The last one shows that a step with
// nothing but its number is enough.
TEST_F(GuideLayerTest, NoLayerWithoutAScriptOfTheModeWithSteps) {
    const struct {
        const char* json;
        bool created;
    } cases[] = {
        {nullptr, false},
        {"[{", false},
        {"[]", false},
        {R"([{"type": 2, "steps": [{"step": 1}]}])", false},
        {R"([{"type": 1}])", false},
        {R"([{"type": 1, "steps": [7]}])", false},
        {R"([{"type": 1, "steps": [{"step": 1}]}])", true},
    };
    for (const auto& c : cases) {
        useScripts(c.json);
        EXPECT_EQ(GuideLayer::create(GUIDE_TYPE_CLASSIC) != nullptr, c.created)
            << (c.json ? c.json : "no file");
    }
}

// A step's number is the zero-based index of the step that follows it. In 1, 2, 3 the first step
// leads to index 1, the second to index 2, and the third points past the end, which makes it the
// last.
TEST_F(GuideLayerTest, StepsFollowTheirNumbersAndAnyNumberLeadingNowhereIsTheLast) {
    useScripts(R"([{"type": 1, "steps": [{"step": 1}, {"step": 2}, {"step": 3}]},
                   {"type": 2, "steps": [{"step": 5}, {"step": 1}]},
                   {"type": 3, "steps": [{"step": 0}, {"step": 1}]}])");
    engine::RefPtr<GuideLayer> three = GuideLayer::create(GUIDE_TYPE_CLASSIC);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->getCurStep(), &three->getSteps()[0]);
    EXPECT_TRUE(three->nextStep());
    EXPECT_TRUE(three->nextStep());
    EXPECT_EQ(three->getCurStep(), &three->getSteps()[2]);
    EXPECT_TRUE(three->isLastStep());
    EXPECT_FALSE(three->nextStep());
    // A refused move leaves the current step where it was.
    EXPECT_EQ(three->getCurStep(), &three->getSteps()[2]);
    // Arcade's first step points to index 5 of a list of two, and Bomb's first step points to
    // index 0, which is itself. Both are therefore last from the start.
    for (const GuideType type : {GUIDE_TYPE_ARCADE, GUIDE_TYPE_BOMB}) {
        engine::RefPtr<GuideLayer> broken = GuideLayer::create(type);
        ASSERT_NE(broken, nullptr);
        EXPECT_TRUE(broken->isLastStep()) << type;
    }

    // A number leading back would repeat the tutorial for ever: the step is the last.
    useScripts(R"([{"type": 1, "steps": [{"step": 1}, {"step": 1}, {"step": 3}]},
                   {"type": 2, "steps": [{"step": 1}, {"step": 2}, {"step": 1}, {"step": 4}]}])");
    // The number is how many moves succeed. Classic goes from index 0 to 1, whose number 1 points
    // to itself. Arcade goes 0, 1, 2, and there the number 1 points back. The entries behind them
    // are not reached.
    for (const auto& [type, steps] : {std::pair{GUIDE_TYPE_CLASSIC, 1}, std::pair{GUIDE_TYPE_ARCADE, 2}}) {
        engine::RefPtr<GuideLayer> looping = GuideLayer::create(type);
        ASSERT_NE(looping, nullptr);
        for (int step = 0; step < steps; ++step) {
            EXPECT_TRUE(looping->nextStep()) << type;
        }
        EXPECT_TRUE(looping->isLastStep()) << type;
        EXPECT_FALSE(looping->nextStep()) << type;
    }
}

TEST_F(GuideLayerTest, AreasAreCutOutFramedAndPointedAt) {
    useScripts(kOneStep);
    ASSERT_TRUE(startMode(kClassicMode));
    // Positions are centres in the layer's coordinates, whose origin is the middle of the view.
    const engine::Vec2 place{0, -41};
    const engine::Vec2 touch{-230, -467};

    // Only a place area: touches pass there, the finger taps it.
    guide()->updateArea(place, {656, 82}, touch, {0, 0});
    EXPECT_TRUE(guide()->getPlaceStencil()->isVisible());
    EXPECT_EQ(guide()->getPlaceStencil()->getPosition(), place);
    EXPECT_EQ(guide()->getPlaceStencil()->getContentSize(), (engine::Size{656, 82}));
    // The frame stands 10 units outside the area on each side: 656 + 20 by 82 + 20.
    EXPECT_EQ(guide()->getPlaceFrame()->getContentSize(), (engine::Size{676, 102}));
    EXPECT_FALSE(guide()->getTouchStencil()->isVisible());
    EXPECT_FALSE(guide()->getTouchFrame()->isVisible());
    // The corner is the centre less half the size: 0 - 328 and -41 - 41.
    EXPECT_EQ(guide()->getPassRect(), (engine::Rect{-328, -82, 656, 82}));
    // The finger starts at an offset and glides in, so the position is checked both at once and
    // after half a second.
    EXPECT_EQ(guide()->getFinger()->getPosition(), place + GuideLayer::kFingerLead);
    game.harness.stepSeconds(0.5f);
    EXPECT_EQ(guide()->getFinger()->getPosition(), place);
    // The smaller scale is the finger pressing down.
    EXPECT_FLOAT_EQ(guide()->getFinger()->getScale(), 0.8f);

    // Both: only the touch area passes, the finger drags from it to the place area.
    guide()->updateArea(place, {656, 82}, touch, {190, 190});
    EXPECT_TRUE(guide()->getPlaceStencil()->isVisible());
    EXPECT_TRUE(guide()->getTouchStencil()->isVisible());
    EXPECT_EQ(guide()->getTouchFrame()->getPosition(), touch);
    // Again centre less half the size, now of the touch area: -230 - 95 and -467 - 95.
    EXPECT_EQ(guide()->getPassRect(), (engine::Rect{-325, -562, 190, 190}));
    EXPECT_EQ(guide()->getFinger()->getPosition(), touch + GuideLayer::kFingerLead);
    // The new areas restart the animation, so the 0.8 left from the tap before must be gone.
    EXPECT_FLOAT_EQ(guide()->getFinger()->getScale(), 1.0f);
    game.harness.stepSeconds(0.5f);
    EXPECT_EQ(guide()->getFinger()->getPosition(), touch);
    // The first half second brings the finger onto the piece; this one carries it over to the
    // place area.
    game.harness.stepSeconds(1.0f);
    EXPECT_EQ(guide()->getFinger()->getPosition(), place);

    // Neither: nothing to point at, and nothing blocked.
    guide()->updateArea(place, {0, 0}, touch, {0, 0});
    EXPECT_FALSE(guide()->getPlaceStencil()->isVisible());
    EXPECT_FALSE(guide()->getFinger()->isVisible());
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // The whole view passes. Its corner is at minus half its size because the origin is in the
    // middle; a view 720 wide would start at -360.
    EXPECT_EQ(guide()->getPassRect(), engine::Rect({-visible.width / 2, -visible.height / 2}, visible));
}

TEST_F(GuideLayerTest, TouchesOutsideThePassRectAreSwallowedOnlyWhileShown) {
    useScripts(kOneStep);
    ASSERT_TRUE(startMode(kClassicMode));
    listenBehindEverything();
    // The script gives the touch area relative to the tray, so the tray's position is added before
    // converting to the screen.
    const engine::Vec2 inside = onScreen(tray().getPosition() + engine::Vec2{-230, 0});
    // The board is the place area of this step, yet it counts as outside: with both areas given,
    // only the touch area passes.
    const engine::Vec2 outside = onScreen(board().getPosition());
    ASSERT_TRUE(guide()->isVisible());

    game.harness.tap(outside);
    EXPECT_EQ(reached, 0);
    game.harness.tap(inside);
    EXPECT_EQ(reached, 1);

    guide()->setVisible(false);
    game.harness.tap(outside);
    // The tap inside and this one make 2; a hidden layer no longer holds back the tap on the board
    // that it swallowed before.
    EXPECT_EQ(reached, 2);
}

TEST_F(GuideLayerTest, AStepLoadsTheBoardAndTrayItGivesAndKeepsTheRest) {
    useScripts(R"([{"type": 1, "steps": [
        {"step": 1, "blockList": "3,0,5:2", "shapeList": "-1:-1,9:4,-1:-1", "touchAreaSize": [190, 190]},
        {"step": 2, "blockList": "", "shapeList": "0:2", "touchAreaSize": [190, 190]},
        {"step": 3, "blockList": "0,0,0,6", "touchAreaSize": [190, 190]}]}])");
    ASSERT_TRUE(startMode(kClassicMode));
    // The list names three cells and the rest of the board is filled with 0. Eleven characters
    // cover those three and the next two.
    EXPECT_EQ(board().getSaveStr().substr(0, 11), "3,0,5:2,0,0");
    EXPECT_EQ(tray().getSaveStr(), "-1:-1,9:4,-1:-1");

    // This only moves the current step; the board and tray change when showStep loads it.
    ASSERT_TRUE(guide()->nextStep());
    guide()->showStep(board(), tray());
    // An empty block list keeps the board, while the one shape given goes to slot 0 and the two
    // slots not named become empty.
    EXPECT_EQ(board().getSaveStr().substr(0, 11), "3,0,5:2,0,0");
    EXPECT_EQ(tray().getSaveStr(), "0:2,-1:-1,-1:-1");

    ASSERT_TRUE(guide()->nextStep());
    guide()->showStep(board(), tray());
    // A list that is given replaces the board as a whole, so the 3 and the 5:2 are gone. The tray
    // stays, because a missing shape list counts like an empty one.
    EXPECT_EQ(board().getSaveStr().substr(0, 11), "0,0,0,6,0,0");
    EXPECT_EQ(tray().getSaveStr(), "0:2,-1:-1,-1:-1");
}

} // namespace
} // namespace velmora::test
