#include "EndGameTest.h"

namespace velmora::testing {
namespace {

// The three modes end a game alike.
template <typename SceneT>
class EndGameFlowTest : public EndGameTest<SceneT> {};

using Modes = ::testing::Types<ClassicScene, ArcadeScene, BombScene>;
TYPED_TEST_SUITE(EndGameFlowTest, Modes);

// Each loss with a video ready offers a revive, and each video watched to the end revives: the
// sound, the board in colour, three single blocks, play again. The fourth loss brings the game-over
// form and, an interstitial being ready, the interstitial.
TYPED_TEST(EndGameFlowTest, ThreeRevivesThenTheGameOverFormOnTheFourthLoss) {
    this->game.host.rewardedAdLoaded = true;
    this->game.host.interstitialAdLoaded = true;
    this->startLosingGame();
    this->loseNow();
    for (int revive = 1; revive <= 3; ++revive) {
        SCOPED_TRACE(revive);
        EXPECT_EQ(this->scene().getReviveCount(), revive);
        EXPECT_TRUE(this->scene().isEnabled());
        EXPECT_EQ(this->calls("logEventSS f_revive_form tag show"), static_cast<std::size_t>(revive));
        this->watchAndRevive();
        EXPECT_EQ(this->calls("showRewardedAd"), static_cast<std::size_t>(revive));
        EXPECT_EQ(this->topForm(), FORM_NONE);
        EXPECT_TRUE(this->isRevived());
        EXPECT_EQ(this->timesPlayed(kReviveSound), revive);
        this->loseAgain();
    }
    EXPECT_EQ(this->topForm(), FORM_SETTLEMENT);
    EXPECT_EQ(this->calls("showInterstitialAd"), 1u);
    EXPECT_EQ(this->calls("logEventSS f_revive_form tag show"), 3u);
    EXPECT_EQ(this->scene().getReviveCount(), 3);
}

// Whichever way the player lets the offer go, no revive follows in that game: the game-over form
// comes, after the 1 s waiting form when the video was closed early.
TYPED_TEST(EndGameFlowTest, DecliningClosingOrACancelledVideoEndsTheRevives) {
    enum class Way { VideoClosedEarly, CloseButton, BackKey, VideoGoneAtWatch };
    for (const Way way : {Way::VideoClosedEarly, Way::CloseButton, Way::BackKey, Way::VideoGoneAtWatch}) {
        SCOPED_TRACE(static_cast<int>(way));
        this->game.host.rewardedAdLoaded = true;
        this->game.audio.clear();
        this->startLosingGame();
        this->loseNow();
        ASSERT_EQ(this->topForm(), FORM_REVIVE);
        switch (way) {
        case Way::VideoClosedEarly:
            this->tapOnForm(kReviveWatch);
            desktop::callOnCancelVideoReward();
            EXPECT_EQ(this->waitingType(), WAIT_NO_REWARD);
            this->game.harness.stepSeconds(ModeScene::kVideoWaitSeconds + 0.1f);
            break;
        case Way::CloseButton:
            this->tapOnForm(kFormClose);
            break;
        case Way::BackKey:
            this->game.harness.pressBack();
            break;
        case Way::VideoGoneAtWatch:
            this->game.host.rewardedAdLoaded = false;
            this->tapOnForm(kReviveWatch);
            break;
        }
        EXPECT_EQ(this->topForm(), FORM_SETTLEMENT);
        EXPECT_EQ(this->scene().getFormCount(), 1u);
        EXPECT_EQ(this->scene().getReviveCount(), ModeScene::kMaxRevives);
        EXPECT_EQ(this->timesPlayed(kReviveSound), 0);
        EXPECT_TRUE(this->scene().isGameOver());
    }
}

// Without a video there is no revive; without a rating due the game-over form comes at once, with
// the interstitial only when one is ready.
TYPED_TEST(EndGameFlowTest, NoVideoAndNoRatingDueBringsTheGameOverFormAtOnce) {
    for (const bool interstitial : {false, true}) {
        SCOPED_TRACE(interstitial);
        this->game.host.interstitialAdLoaded = interstitial;
        this->game.host.calls.clear();
        this->startLosingGame();
        this->loseNow();
        EXPECT_EQ(this->topForm(), FORM_SETTLEMENT);
        EXPECT_EQ(this->scene().getFormCount(), 1u);
        EXPECT_EQ(this->calls("showRewardedAd"), 0u);
        EXPECT_EQ(this->calls("logEventSS"), 0u);
        EXPECT_EQ(this->calls("showInterstitialAd"), interstitial ? 1u : 0u);
        EXPECT_TRUE(this->scene().isEnabled());
    }
}

} // namespace
} // namespace velmora::testing
