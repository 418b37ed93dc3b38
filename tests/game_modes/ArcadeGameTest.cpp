#include "ArcadeTest.h"

namespace velmora::testing {
namespace {

class ArcadeGameTest : public ArcadeTest {
protected:
    bool tipShown() const { return ball().getTipFinger()->isVisible(); }
    bool videoButtonShown() const { return tray().getChildByName(TouchBoard::kVideoBtnName) != nullptr; }
};

struct RescueCase {
    const char* name;
    int stars;
    bool goesOn;
};

class RescueTest : public ArcadeGameTest, public ::testing::WithParamInterface<RescueCase> {};

// The last single block goes in; the line of two left fits only upright. A charged ball saves the
// game and points at itself; without a charge the game is lost and the stars are gone.
TEST_P(RescueTest, AFittingTurnSavesTheGameOnlyWithACharge) {
    const RescueCase& c = GetParam();
    storeSave(1200, boardString(onlyAnUprightPairFits()), "0:1,1:2,-1:-1", c.stars);
    startAndSettle();
    ASSERT_FALSE(tipShown());
    game.play(game.predict(0, {0, 0}), 0);
    EXPECT_EQ(scene().isGameOver(), !c.goesOn);
    EXPECT_EQ(tipShown(), c.goesOn);
    EXPECT_EQ(game.userData().getArcadeSave().hasSave, c.goesOn);
    EXPECT_EQ(game.settings().values().at("lastArcadeStar"), engine::SettingValue{c.goesOn ? c.stars : 0});
    const std::vector<std::string> submitted = game.host.callsOf("submitScore");
    EXPECT_EQ(submitted,
              c.goesOn ? std::vector<std::string>{} : std::vector<std::string>{"submitScore 2 1201"});
    EXPECT_EQ(game.userData().getArcadeBestScore(), c.goesOn ? 0 : 1201);
    if (c.goesOn) {
        // The player switches rotation on, turns the piece and plays it.
        tapBall();
        EXPECT_FALSE(tipShown());
        turn(1);
        const Move upright = game.predict(1, {2, 5});
        EXPECT_EQ(upright.lines, 3); // rows 2 and 3 and column 5
        game.play(upright);
        EXPECT_TRUE(game.bus->ofType(MSG_PLACE_FAILED).empty());
        EXPECT_EQ(game.curScore(), 1201 + upright.score);
        EXPECT_EQ(ball().getStarCount(), c.stars - 6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RescueTest, ::testing::Values(RescueCase{"SixStars", 6, true}, RescueCase{"FiveStars", 5, false}),
    [](const ::testing::TestParamInfo<RescueCase>& info) { return std::string(info.param.name); });

struct ResumeCase {
    const char* name;
    std::string tray;
    int stars;
    bool goesOn;
};

class ResumeTest : public ArcadeGameTest, public ::testing::WithParamInterface<ResumeCase> {};

// A resumed game in which nothing fits goes on only when a charged ball can turn a piece into a place;
// otherwise it ends as a lost game does, and the player is never left with nothing to do.
TEST_P(ResumeTest, AResumedGameWithNothingFittingIsRescuedOrLost) {
    const ResumeCase& c = GetParam();
    storeSave(40, boardString(onlyAnUprightPairFits()), c.tray, c.stars);
    startAndSettle();
    EXPECT_EQ(scene().isGameOver(), !c.goesOn);
    EXPECT_EQ(tipShown(), c.goesOn);
    EXPECT_EQ(scene().isEnabled(), c.goesOn);
    if (!c.goesOn) {
        EXPECT_FALSE(game.userData().getArcadeSave().hasSave);
        EXPECT_EQ(game.userData().getArcadeStarCount(), 0);
        game.harness.stepSeconds(3.0f);
        EXPECT_TRUE(boardIsGray());
        EXPECT_TRUE(scene().isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResumeTest,
                         ::testing::Values(ResumeCase{"ATurnFitsWithACharge", "1:2,-1:-1,-1:-1", 6, true},
                                           ResumeCase{"ATurnFitsWithoutACharge", "1:2,-1:-1,-1:-1", 5, false},
                                           ResumeCase{"NoTurnFits", "9:2,-1:-1,-1:-1", 12, false}),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) {
                             return std::string(info.param.name);
                         });

struct VideoCase {
    const char* name;
    std::string tray;
    int videoBombs;
    bool videoLoaded;
    int slot; // -1: no button
};

class VideoButtonTest : public ArcadeGameTest, public ::testing::WithParamInterface<VideoCase> {};

// The large square that fits nowhere gets the video button while another piece fits, no video bomb
// was used in this game and a video is ready.
TEST_P(VideoButtonTest, TheLargeSquareThatFitsNowhereOffersAVideo) {
    const VideoCase& c = GetParam();
    game.host.rewardedAdLoaded = c.videoLoaded;
    GameSave save;
    save.hasSave = true;
    save.videoBombCount = c.videoBombs;
    save.boardInfo = boardString(isolatedHoles());
    save.shapeInfo = c.tray;
    game.storeSave(save);
    startAndSettle();
    EXPECT_EQ(videoButtonShown(), c.slot >= 0);
    EXPECT_EQ(scene().getVideoShapeIndex(), c.slot);
    EXPECT_EQ(scene().getVideoBombCount(), c.videoBombs);
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoButtonTest,
                         ::testing::Values(VideoCase{"Offered", "0:1,18:2,18:3", 0, true, 1},
                                           VideoCase{"AfterAVideoBomb", "0:1,18:2,-1:-1", 1, false, -1},
                                           VideoCase{"NoVideoReady", "0:1,18:2,-1:-1", 0, false, -1},
                                           VideoCase{"NothingElseFits", "9:1,18:2,-1:-1", 0, true, -1}),
                         [](const ::testing::TestParamInfo<VideoCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ArcadeGameTest, ANewGroupOftenCarriesOneStarAndGreysAtOnce) {
    int deals = 0;
    int stars = 0;
    startAndSettle();
    for (int round = 0; round < 200; ++round) {
        tray().reset();
        scene().createNextGroup(0);
        ++deals;
        const int onTray = countTrayBlocks(&Block::hasStar);
        ASSERT_LE(onTray, 1);
        stars += onTray;
    }
    EXPECT_NEAR(stars, deals * 0.68, deals * 0.1);

    scene().getPlaceBoard()->loadBlocksByStr(boardString(isolatedHoles()));
    scene().checkShapeList();
    for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
        const Shape& shape = *tray().getShape(slot);
        const bool fits = scene().getPlaceBoard()->canPlace(shape.getCellOffsets());
        EXPECT_EQ(shape.getBlocks().front()->isGray(), !fits);
        EXPECT_EQ(shape.getBlocks().front()->getColorSprite()->getOpacity(), fits ? 255 : 0);
    }
}

// A replay forgets the stars, the video bombs and the saved game; the ball starts empty.
TEST_F(ArcadeGameTest, AReplayEmptiesTheBallAndTheStoredStars) {
    GameSave save;
    save.hasSave = true;
    save.score = 90;
    save.videoBombCount = 1;
    save.boardInfo = boardString(sixStarsInRowSeven());
    save.shapeInfo = "0:1,9:2,-1:-1";
    game.storeSave(save);
    game.userData().setArcadeStarCount(13);
    startAndSettle();
    ASSERT_EQ(ball().getStarCount(), 13);
    ASSERT_EQ(scene().getVideoBombCount(), 1);
    tapReplay();
    game.harness.stepSeconds(HeadlessArcade::kSettleSeconds);
    EXPECT_EQ(ball().getStarCount(), 0);
    EXPECT_FALSE(ball().getEffectSprite()->isVisible());
    EXPECT_EQ(scene().getVideoBombCount(), 0);
    EXPECT_EQ(game.settings().values().at("lastArcadeStar"), engine::SettingValue{0});
    EXPECT_FALSE(game.userData().getArcadeSave().hasSave);
    EXPECT_EQ(game.curScore(), 0);
}

// Every placement saves the Arcade game with its stars, as going away does.
TEST_F(ArcadeGameTest, EveryPlacementSavesTheGameAndItsStars) {
    storeSave(0, boardString(sixStarsInRowSeven()), "0:1,9:2,-1:-1", 0);
    startAndSettle();
    game.play(game.predict(0, {7, 0}));
    letStarsArrive();
    game.play(game.predict(1, {0, 0}));
    const engine::SettingsMap& values = game.settings().values();
    EXPECT_EQ(values.at("lastArcadeSave"), engine::SettingValue{true});
    EXPECT_EQ(values.at("lastArcadeScore"), engine::SettingValue{game.curScore()});
    EXPECT_EQ(values.at("lastArcadeBoardInfo"), engine::SettingValue{scene().getPlaceBoard()->getSaveStr()});
    EXPECT_EQ(values.at("lastArcadeShapeInfo"), engine::SettingValue{tray().getSaveStr()});
    EXPECT_EQ(values.at("lastArcadeStar"), engine::SettingValue{6});
    EXPECT_FALSE(game.userData().getClassicSave().hasSave);
}

TEST_F(ArcadeGameTest, ADamagedStarCountResumesAsAnEmptyBall) {
    for (const int stars : {-3, ArcadeScene::kMaxSavedStars + 1}) {
        storeSave(10, "", "0:1,-1:-1,-1:-1", stars);
        startAndSettle();
        EXPECT_EQ(ball().getStarCount(), 0) << stars;
    }
}

} // namespace
} // namespace velmora::testing
