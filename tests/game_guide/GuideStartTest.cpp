#include "FingerPoints.h"
#include "GuideRunTest.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "modes/TopBoard.h"
#include "shell/UserData.h"

#include <cmath>
#include <vector>

namespace velmora::test {
namespace {

const std::vector<GuidedMode> kModes{kClassicMode, kArcadeMode, kBombMode};

bool isDue(const GuidedMode& mode) {
    return (UserData::getInstance()->*mode.profile().needGuide)();
}

class GuideStartTest : public GuideRunTest {
protected:
    // A game just dealt: nothing on the board, three pieces, no score, no tutorial left over.
    void expectNewGame() const {
        EXPECT_FALSE(scene().isGuiding());
        EXPECT_EQ(guide(), nullptr);
        EXPECT_TRUE(scene().isEnabled());
        EXPECT_EQ(board().getBlockCount(), 0);
        for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
            EXPECT_FALSE(tray().getShape(slot)->isEmpty()) << "slot " << slot;
        }
        EXPECT_EQ(scene().getTopBoard()->getCurScore(), 0);
    }
    const GameSave& storedSave() const { return (game.userData().*mode.profile().save)(); }
};

class GuideFirstVisitTest : public GuideStartTest, public ::testing::WithParamInterface<GuidedMode> {};

// Marked as seen when it starts: a player who leaves half way finds a normal game on return. While
// it runs the back key does nothing and the way to the background saves nothing.
TEST_P(GuideFirstVisitTest, LeavingAfterTheFirstStepFindsANormalGameOnReturn) {
    ASSERT_TRUE(isDue(GetParam()));
    ASSERT_TRUE(startMode(GetParam()));
    ASSERT_TRUE(scene().isGuiding());
    EXPECT_FALSE(isDue(mode));
    ModeScene* first = &scene();

    game.harness.pressBack();
    game.harness.stepSeconds(ModeScene::kHomeFadeSeconds + 0.1f);
    ASSERT_EQ(&scene(), first);
    EXPECT_EQ(stepNumber(), 1);

    playStep();
    ASSERT_EQ(stepNumber(), 2);
    MessageDispatcher::getInstance()->dispatch(MSG_APP_BACKGROUND);
    EXPECT_FALSE(storedSave().hasSave);

    // The app is closed in the background and started again.
    ASSERT_TRUE(startMode(mode));
    game.harness.stepSeconds(Headless::kSettleSeconds);
    expectNewGame();
}

// The board previews the drop only with the head on the step's cell, the finger hides while the piece
// is held, and a drop elsewhere sends the piece back and brings the finger back on the same step.
TEST_P(GuideFirstVisitTest, OnlyTheStepsPlaceTakesThePiece) {
    ASSERT_TRUE(startMode(GetParam()));
    const int slot = slotAt(touchAreaOnScreen());
    ASSERT_GE(slot, 0);
    const Shape& piece = *tray().getShape(slot);
    const BoardCoord head = guide()->getCurStep()->validHeadCoord;
    const BoardCoord elsewhere{head.row == 0 ? 7 : 0, head.col};
    const std::size_t before = game.bus->messages.size();

    game.harness.touchDown(touchAreaOnScreen());
    game.harness.touchMove(fingerOverCell(board(), piece, head));
    EXPECT_TRUE(board().isProjectionVisible());
    EXPECT_FALSE(guide()->getFinger()->isVisible());
    game.harness.touchMove(fingerOverCell(board(), piece, elsewhere));
    EXPECT_FALSE(board().isProjectionVisible());
    game.harness.touchUp(fingerOverCell(board(), piece, elsewhere));
    game.harness.stepSeconds(Headless::kSettleSeconds);

    EXPECT_EQ(countSince(before, MSG_SHAPE_PLACED), 0);
    EXPECT_EQ(countSince(before, MSG_PLACE_FAILED), 1);
    EXPECT_EQ(stepNumber(), 1);
    EXPECT_TRUE(guide()->isVisible());
    EXPECT_TRUE(guide()->getFinger()->isVisible());
    EXPECT_EQ(slotAt(touchAreaOnScreen()), slot);
    EXPECT_FALSE(tray().getShape(slot)->isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, GuideFirstVisitTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<GuidedMode>& info) {
                             return std::string(info.param.name);
                         });

struct BadScripts {
    const char* name;
    const char* json;
};

void PrintTo(const BadScripts& scripts, std::ostream* out) {
    *out << scripts.name;
}

class GuideBadScriptTest : public GuideStartTest, public ::testing::WithParamInterface<BadScripts> {};

// Each mode's tutorial is due on the fresh store; each mode marks only its own.
TEST_P(GuideBadScriptTest, GivesANormalGameAndTheTutorialCountsAsSeen) {
    useScripts(GetParam().json);
    for (const GuidedMode& guided : kModes) {
        ASSERT_TRUE(isDue(guided)) << guided.name;
        ASSERT_TRUE(startMode(guided));
        game.harness.stepSeconds(Headless::kSettleSeconds);
        expectNewGame();
        EXPECT_FALSE(isDue(guided)) << guided.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, GuideBadScriptTest,
    ::testing::Values(BadScripts{"Missing", nullptr}, BadScripts{"Broken", "[{\"type\": 1,"},
                      BadScripts{"NoScriptOfTheMode", R"([{"type": 7, "steps": [{"step": 1}]}])"},
                      BadScripts{"NoSteps", R"([{"type": 1, "steps": []}, {"type": 2},
                                                      {"type": 3, "steps": [1, "two"]}])"}),
    [](const ::testing::TestParamInfo<BadScripts>& info) { return std::string(info.param.name); });

// Two steps, each a single block dropped on (0, 0) of an empty board, with the waits of the case.
std::string twoSteps(float firstDelay, float lastDelay) {
    std::string json = "[";
    for (int type = 1; type <= 3; ++type) {
        json += std::string(type > 1 ? "," : "") + R"({"type": )" + std::to_string(type) + R"(, "steps": [)";
        for (int step = 1; step <= 2; ++step) {
            json += std::string(step > 1 ? "," : "") + R"({"step": )" + std::to_string(step) +
                    R"(, "blockList": "0", "shapeList": "-1:-1,0:3,-1:-1", "validHeadCoord": [0, 0],
                    "placeAreaPosition": [-287, 287], "placeAreaSize": [82, 82], "touchAreaPosition": [0, 0],
                    "touchAreaSize": [150, 150], "delay": )" +
                    std::to_string(step == 1 ? firstDelay : lastDelay) + "}";
        }
        json += "]}";
    }
    return json + "]";
}

struct Waits {
    GuidedMode mode;
    float firstDelay;
    float lastDelay;
    float beforeSecondStep; // Arcade waits after the step it leaves, the others before the one they enter
    float beforeRealGame;   // the last step's wait
};

void PrintTo(const Waits& waits, std::ostream* out) {
    *out << waits.mode.name << " waits " << waits.firstDelay << " then " << waits.lastDelay;
}

class GuideWaitTest : public GuideStartTest, public ::testing::WithParamInterface<Waits> {
protected:
    // Plays the step's drop and counts the seconds until the next step or the real game shows; the
    // scene takes no touch while it waits.
    float secondsUntilNext() {
        dragToHead(1);
        float waited = 0;
        while (scene().isGuiding() && !guide()->isVisible() && waited < 5) {
            EXPECT_FALSE(scene().isEnabled());
            game.harness.step();
            waited += engine::testing::Harness::kFrameTime;
        }
        return waited;
    }
};

TEST_P(GuideWaitTest, StepsAndTheRealGameFollowAfterTheModesWait) {
    const Waits& waits = GetParam();
    const std::string json = twoSteps(waits.firstDelay, waits.lastDelay);
    useScripts(json.c_str());
    ASSERT_TRUE(startMode(waits.mode));
    ASSERT_EQ(stepNumber(), 1);
    const float frame = engine::testing::Harness::kFrameTime;
    EXPECT_NEAR(secondsUntilNext(), waits.beforeSecondStep, 1.5f * frame);
    ASSERT_EQ(stepNumber(), 2);
    EXPECT_NEAR(secondsUntilNext(), waits.beforeRealGame, 1.5f * frame);
    game.harness.stepSeconds(Headless::kSettleSeconds);
    expectNewGame();
}

INSTANTIATE_TEST_SUITE_P(Modes, GuideWaitTest,
                         ::testing::Values(Waits{kClassicMode, 0.5f, 1.0f, 1.0f, 1.0f},
                                           Waits{kArcadeMode, 0.5f, 1.0f, 0.5f, 1.0f},
                                           Waits{kBombMode, 0.5f, 1.0f, 1.0f, 1.0f},
                                           Waits{kClassicMode, 0.5f, 0, 0, 0},
                                           Waits{kArcadeMode, 0, 0.5f, 0, 0.5f}),
                         [](const ::testing::TestParamInfo<Waits>& info) {
                             return std::string(info.param.mode.name) + "_" + std::to_string(info.index);
                         });

} // namespace
} // namespace velmora::test
