#include "EndGameTest.h"

namespace velmora::testing {
namespace {

class ArcadeVideoBombTest : public EndGameTest<ArcadeScene> {
protected:
    void SetUp() override {
        EndGameTest::SetUp();
        game.host.rewardedAdLoaded = true;
    }
};

// The offer, the request (counted and saved at once), the video watched to the end, the 1 s wait, and
// the square turned into a video bomb that the player drops over placed blocks.
TEST_F(ArcadeVideoBombTest, FromTheOfferToTheDropOverOccupiedCells) {
    startWithUnfitSquare();
    ASSERT_NE(videoButton(), nullptr);
    EXPECT_EQ(scene().getVideoShapeIndex(), 0);

    tapVideoButton();
    EXPECT_EQ(videoButton(), nullptr);
    EXPECT_EQ(calls("showRewardedAd"), 1u);
    EXPECT_EQ(scene().getVideoBombCount(), 1);
    EXPECT_EQ(game.storedSave().videoBombCount, 1);
    EXPECT_EQ(game.userData().getCurWaitingType(), WAIT_VIDEO_BOMB);

    desktop::callOnGetVideoReward();
    EXPECT_EQ(waitingType(), WAIT_VIDEO_BOMB);
    EXPECT_FALSE(slot(0).isVideoBomb()) << "not before the wait is over";
    game.harness.stepSeconds(ModeScene::kVideoWaitSeconds + 0.1f);
    EXPECT_EQ(topForm(), FORM_NONE);
    ASSERT_TRUE(slot(0).isVideoBomb());
    EXPECT_FALSE(slot(0).getBlocks().front()->isGray()) << "it goes anywhere now";

    const int blocksBefore = scene().getPlaceBoard()->getBlockCount();
    game.harness.drag(game.slotPoint(0), game.dropPoint(0, {2, 2}), Headless::kDragMoves);
    game.harness.stepSeconds(1.0f);
    EXPECT_TRUE(game.bus->ofType(MSG_PLACE_FAILED).empty());
    ASSERT_EQ(game.bus->ofType(MSG_SHAPE_PLACED).size(), 1u);
    EXPECT_TRUE(slot(0).isEmpty());
    EXPECT_LT(scene().getPlaceBoard()->getBlockCount(), blocksBefore);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 3; ++col) {
            EXPECT_EQ(scene().getPlaceBoard()->getCellBlock(row, col), nullptr) << row << ", " << col;
        }
    }
    EXPECT_FALSE(scene().isGameOver());
}

// A video bomb goes anywhere, so a tray that holds only one still has a piece to play: the resumed
// game is not lost, and the piece is not greyed.
TEST_F(ArcadeVideoBombTest, ALoneVideoBombKeepsTheGameGoing) {
    storeSave(200, boardString(isolatedHoles()), "-1:-1,18:1:0:3,-1:-1");
    startAndSettle();
    ASSERT_TRUE(slot(1).isVideoBomb());
    EXPECT_FALSE(scene().isGameOver());
    EXPECT_FALSE(slot(1).getBlocks().front()->isGray());
    game.harness.drag(game.slotPoint(1), game.dropPoint(1, {4, 4}), Headless::kDragMoves);
    game.harness.stepSeconds(1.0f);
    EXPECT_TRUE(game.bus->ofType(MSG_PLACE_FAILED).empty());
    EXPECT_EQ(game.bus->ofType(MSG_SHAPE_PLACED).size(), 1u);
}

// One request a game, however the video ends: the count is saved with the game, so a resumed game
// offers no second one.
TEST_F(ArcadeVideoBombTest, IsNotOfferedAgainAfterARequestEvenAfterAResume) {
    enum class Answer { Watched, ClosedEarly, None };
    for (const Answer answer : {Answer::Watched, Answer::ClosedEarly, Answer::None}) {
        SCOPED_TRACE(static_cast<int>(answer));
        startWithUnfitSquare();
        tapVideoButton();
        if (answer == Answer::Watched) {
            desktop::callOnGetVideoReward();
            game.harness.stepSeconds(ModeScene::kVideoWaitSeconds + 0.1f);
        } else if (answer == Answer::ClosedEarly) {
            desktop::callOnCancelVideoReward();
            EXPECT_EQ(topForm(), FORM_NONE) << "a cancelled video bomb leads to nothing";
            EXPECT_FALSE(slot(0).isVideoBomb());
        }
        tapHome();
        stepThroughFade();
        playFromHome();
        EXPECT_EQ(scene().getVideoBombCount(), 1);
        EXPECT_EQ(scene().getVideoShapeIndex(), -1);
        EXPECT_EQ(videoButton(), nullptr);
        EXPECT_EQ(slot(0).isVideoBomb(), answer == Answer::Watched);
        // Without an answer nothing happened, and none comes late to the resumed game.
        desktop::callOnGetVideoReward();
        EXPECT_EQ(topForm(), FORM_NONE);
    }
}

// Without a video ready the button is not there; a replay starts a game with no request made.
TEST_F(ArcadeVideoBombTest, TheOfferNeedsAVideoAndAReplayStartsTheCountAgain) {
    game.host.rewardedAdLoaded = false;
    startWithUnfitSquare();
    EXPECT_EQ(videoButton(), nullptr);
    game.host.rewardedAdLoaded = true;
    startWithUnfitSquare();
    tapVideoButton();
    desktop::callOnCancelVideoReward();
    tapReplay();
    game.harness.stepSeconds(Headless::kSettleSeconds);
    EXPECT_EQ(scene().getVideoBombCount(), 0);
    EXPECT_EQ(game.storedSave().videoBombCount, 0);
}

} // namespace
} // namespace velmora::testing
