#include "EndGameTest.h"
#include "shell/HomeScene.h"

namespace velmora::testing {
namespace {

template <typename SceneT>
class EndGameRatingTest : public EndGameTest<SceneT> {
protected:
    // Never asked before (or so it seems), the player ends a game on a record above 1000: the
    // rating prompt is due. Each call beats the record of the one before.
    void loseOnARecord() {
        this->game.userData().setLastRateDate("");
        this->startLosingGame(1000 + 10 * lostGames_++);
        this->loseNow();
    }
    int lostGames_ = 0;
    void rate(int stars) {
        this->tapOnForm(rateStar(stars));
        this->tapOnForm(kRateButton);
    }
};

using Modes = ::testing::Types<ClassicScene, ArcadeScene, BombScene>;
TYPED_TEST_SUITE(EndGameRatingTest, Modes);

// The prompt comes in place of the game-over form, with no interstitial; the game-over form comes
// when its flow ends, whichever way it ends.
TYPED_TEST(EndGameRatingTest, TheRatingPromptComesFirstAndTheGameOverFormAfterItsFlow) {
    enum class End { FiveStars, ThreeStarsThroughFeedbackAndThanks, ClosedAtOnce, FeedbackCancelled };
    for (const End end : {End::FiveStars, End::ThreeStarsThroughFeedbackAndThanks, End::ClosedAtOnce,
                          End::FeedbackCancelled}) {
        SCOPED_TRACE(static_cast<int>(end));
        this->game.host.interstitialAdLoaded = true;
        this->game.host.calls.clear();
        this->loseOnARecord();
        ASSERT_EQ(this->topForm(), FORM_RATE);
        EXPECT_EQ(this->calls("showInterstitialAd"), 0u);
        switch (end) {
        case End::FiveStars:
            this->rate(5);
            EXPECT_EQ(this->calls("doRate"), 1u);
            break;
        case End::ThreeStarsThroughFeedbackAndThanks:
            this->rate(3);
            ASSERT_EQ(this->topForm(), FORM_FEEDBACK);
            this->tapOnForm(kFeedbackSubmit);
            ASSERT_EQ(this->topForm(), FORM_THANKS);
            this->tapOnForm(kThanksClose);
            EXPECT_EQ(this->game.userData().getLastRateStar(), 3);
            break;
        case End::ClosedAtOnce:
            this->tapOnForm(kFormClose);
            break;
        case End::FeedbackCancelled:
            this->rate(2);
            ASSERT_EQ(this->topForm(), FORM_FEEDBACK);
            this->tapOnForm(kFeedbackCancel);
            break;
        }
        EXPECT_EQ(this->topForm(), FORM_SETTLEMENT);
        EXPECT_EQ(this->scene().getFormCount(), 1u);
        EXPECT_EQ(this->calls("showInterstitialAd"), 0u);
    }
}

// The back key while the game is lost closes the form on top as its close button would; over the
// waiting form it does nothing.
TYPED_TEST(EndGameRatingTest, TheBackKeyClosesEachFormOfTheEnd) {
    struct Case {
        const char* name;
        FormType before;
        FormType after; // FORM_NONE: home
    };
    // Each case reaches its form from the rating prompt of a lost game.
    const Case cases[] = {
        {"rate", FORM_RATE, FORM_SETTLEMENT},
        {"feedback", FORM_FEEDBACK, FORM_SETTLEMENT},
        {"thanks", FORM_THANKS, FORM_SETTLEMENT},
        {"game over", FORM_SETTLEMENT, FORM_NONE},
        {"rate over game over", FORM_RATE, FORM_SETTLEMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->loseOnARecord();
        ASSERT_EQ(this->topForm(), FORM_RATE);
        const std::string name = c.name;
        if (name == "feedback" || name == "thanks") {
            this->rate(4);
            if (name == "thanks") {
                this->tapOnForm(kFeedbackSubmit);
            }
        } else if (name != "rate") {
            this->tapOnForm(kFormClose);
            this->game.harness.stepSeconds(kSettlementRevealSeconds);
            if (name == "rate over game over") {
                this->tapOnForm(kSettlementRate);
            }
        }
        ASSERT_EQ(this->topForm(), c.before);
        const std::size_t forms = this->scene().getFormCount();
        this->game.harness.pressBack();
        this->stepThroughFade();
        if (c.after == FORM_NONE) {
            EXPECT_NE(dynamic_cast<HomeScene*>(this->game.harness.scene()), nullptr);
            continue;
        }
        EXPECT_EQ(this->topForm(), c.after);
        EXPECT_EQ(this->scene().getFormCount(), name == "rate over game over" ? forms - 1 : forms);
    }
}

TYPED_TEST(EndGameRatingTest, TheBackKeyLeavesTheWaitingFormAlone) {
    this->game.host.rewardedAdLoaded = true;
    this->startLosingGame();
    this->loseNow();
    this->tapOnForm(kReviveWatch);
    desktop::callOnGetVideoReward();
    ASSERT_EQ(this->topForm(), FORM_WAITING);
    this->game.harness.pressBack();
    EXPECT_EQ(this->topForm(), FORM_WAITING);
    this->game.harness.stepSeconds(ModeScene::kVideoWaitSeconds);
    EXPECT_TRUE(this->isRevived());
}

} // namespace
} // namespace velmora::testing
