#include "ArcadeTest.h"

namespace velmora::testing {
namespace {

// A resumed game with six star blocks in row 7; the single block in slot 0 completes the row. Slot 1
// holds an L that turns into four different forms, slot 2 a line of three.
const std::string kTray = "0:1,19:4,7:2";

class ArcadeRotationTest : public ArcadeTest {
protected:
    // Clears the six star blocks through a touch and waits until their stars have charged the ball.
    void collectSixStars() {
        storeSave(0, boardString(sixStarsInRowSeven()), kTray, 0);
        startAndSettle();
        const Move move = game.predict(0, {7, 0});
        ASSERT_EQ(move.lines, 1);
        game.play(move, 0);
        letStarsArrive();
        ASSERT_EQ(game.bus->ofType(MSG_STAR_COLLECTED).size(), 6u);
        ASSERT_EQ(ball().getStarCount(), 6);
    }
};

// The stars fly from their blocks to the ball and charge it one by one; the glow comes in the frame
// the fill reaches 100, never before.
TEST_F(ArcadeRotationTest, ClearingSixStarBlocksChargesTheBall) {
    storeSave(0, boardString(sixStarsInRowSeven()), kTray, 0);
    startAndSettle();
    game.play(game.predict(0, {7, 0}), 0);
    EXPECT_EQ(game.bus->ofType(MSG_STAR_RELEASED).size(), 0u) << "the blocks die after their delay";
    float shown = 0;
    bool lit = false;
    for (int frame = 0; frame < 300; ++frame) {
        game.harness.step();
        const float now = ball().getShownPercent();
        EXPECT_GE(now, shown) << frame;
        EXPECT_LE(now - shown, 1.0f + 1e-4f) << frame;
        EXPECT_EQ(ball().getEffectSprite()->isVisible(), now >= 100) << frame;
        lit = lit || now >= 100;
        shown = now;
    }
    EXPECT_EQ(game.bus->ofType(MSG_STAR_RELEASED).size(), 6u);
    EXPECT_EQ(game.bus->ofType(MSG_STAR_COLLECTED).size(), 6u);
    EXPECT_TRUE(lit);
    EXPECT_EQ(ball().getStarCount(), 6);
    EXPECT_TRUE(ball().canUse());
    EXPECT_EQ(timesPlayed("Audio/starEnough.ogg"), 1);
    // The stars are gone from the effect layer once they have shrunk away.
    EXPECT_EQ(scene().getEffectNode()->getChildByName(std::string(Block::kStarName)), nullptr);
}

TEST_F(ArcadeRotationTest, TurningPiecesAndSwitchingOffRestoresTheTrayAndSpendsNothing) {
    collectSixStars();
    const std::string before = tray().getSaveStr();
    game.harness.tap(controlButton());
    game.harness.stepSeconds(0.3f);
    ASSERT_TRUE(scene().getTopBoard()->isFuncNodeOpen());
    tapBall();
    ASSERT_TRUE(tray().isRotateVisible());
    EXPECT_FALSE(scene().getTopBoard()->isFuncNodeOpen()) << "switching rotation on closes the menu";
    EXPECT_EQ(scene().getRotateShapeInfo(), before);
    EXPECT_EQ(timesPlayed("Audio/startRotate.ogg"), 1);

    const std::size_t drags = game.bus->ofType(MSG_SHAPE_DRAGGING).size();
    turn(1);
    turn(1);
    turn(2);
    EXPECT_EQ(game.bus->ofType(MSG_SHAPE_ROTATED).size(), 3u);
    EXPECT_EQ(tray().getShape(1)->getShapeType(), 21);
    EXPECT_EQ(tray().getShape(2)->getShapeType(), 8);
    EXPECT_EQ(game.bus->ofType(MSG_SHAPE_DRAGGING).size(), drags) << "a tap turns, it does not drag";

    tapBall();
    EXPECT_FALSE(tray().isRotateVisible());
    EXPECT_EQ(tray().getSaveStr(), before);
    EXPECT_EQ(ball().getStarCount(), 6);
    EXPECT_FALSE(ball().isRotateMode());
    EXPECT_EQ(game.host.callsOf("submitScore").size(), 0u);
}

TEST_F(ArcadeRotationTest, PlacingATurnedPieceSpendsOneChargeAndHidesTheControls) {
    collectSixStars();
    tapBall();
    turn(2);
    ASSERT_EQ(tray().getShape(2)->getShapeType(), 8);
    const Move upright = game.predict(2, {0, 0});
    game.play(upright);
    EXPECT_EQ(game.bus->ofType(MSG_PLACE_SUCCEEDED).size(), 1u);
    EXPECT_FALSE(tray().isRotateVisible());
    EXPECT_FALSE(ball().isRotateMode());
    EXPECT_EQ(ball().getStarCount(), 0);
    EXPECT_FALSE(ball().getEffectSprite()->isVisible());
    for (const int row : {0, 1, 2}) {
        EXPECT_NE(scene().getPlaceBoard()->getCellBlock(row, 0), nullptr) << row;
    }
    // A placement outside rotation mode spends nothing.
    game.play(*game.firstFit());
    EXPECT_EQ(game.bus->ofType(MSG_PLACE_SUCCEEDED).size(), 1u);
}

// Saved in rotation mode, the game keeps the tray as it was before any turn; it resumes with rotation
// mode off and the stars kept.
TEST_F(ArcadeRotationTest, AGameSavedInRotationModeResumesUnturned) {
    collectSixStars();
    const std::string unturned = tray().getSaveStr();
    tapBall();
    turn(1);
    ASSERT_NE(tray().getSaveStr(), unturned);

    MessageDispatcher::getInstance()->dispatch(MSG_APP_BACKGROUND);
    const engine::SettingsMap& values = game.settings().values();
    EXPECT_EQ(values.at("lastArcadeShapeInfo"), engine::SettingValue{unturned});
    EXPECT_EQ(values.at("lastArcadeStar"), engine::SettingValue{6});

    tapHome();
    stepThroughFade();
    playFromHome(); // a new scene, through the home menu
    ASSERT_NE(game.scene(), nullptr);
    EXPECT_EQ(tray().getSaveStr(), unturned);
    EXPECT_EQ(ball().getStarCount(), 6);
    EXPECT_TRUE(ball().getEffectSprite()->isVisible());
    EXPECT_FALSE(tray().isRotateVisible());
    EXPECT_FALSE(ball().isRotateMode());
}

TEST_F(ArcadeRotationTest, ATurnGreysAPieceThatFitsNowhereAtOnce) {
    std::vector<std::string> rows = onlyAnUprightPairFits();
    storeSave(0, boardString(rows), "2:3,0:1,-1:-1", 6);
    startAndSettle();
    EXPECT_EQ(trayGray(), (std::vector<bool>{false, false}));
    tapBall();
    turn(0);
    EXPECT_EQ(trayGray(), (std::vector<bool>{true, false}));
    turn(0);
    EXPECT_EQ(trayGray(), (std::vector<bool>{false, false}));
}

} // namespace
} // namespace velmora::testing
