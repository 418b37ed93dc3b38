/*
 * Sends late, repeated and unasked answers of the rewarded video into a running Arcade game. A
 * table pairs a name with a member function, and the one parameterized test at the end calls that
 * function on a fresh fixture. A case usually asks for a revive or a video bomb, answers through
 * the desktop callbacks, lets the waiting time run out, and then looks at the forms, the revive
 * sound or the tray. The waiting type in the user data ties a request to its answer, so some cases
 * set it by hand to stand for an old request.
 */
#include "EndGameTest.h"
#include "shell/HomeScene.h"

namespace velmora::testing {
namespace {

// The host may answer a video at any moment: twice, after the form that asked has gone, after the
// scene went home, while another scene is on screen. Only the one expected answer counts; the others
// change nothing and crash nothing. The Arcade scene shows both kinds of video.
class StrayAnswerTest;

// The member pointer needs only the class name declared above; the table itself has to follow the
// full class, when the members can be named.
struct StrayCase {
    const char* name;
    void (StrayAnswerTest::*run)();
};

// googletest finds this by argument lookup and prints the name of a failing case instead of the
// raw bytes of the two pointers.
void PrintTo(const StrayCase& c, std::ostream* out) {
    *out << c.name;
}

// The members are public because the table at namespace scope takes the addresses of the cases.
class StrayAnswerTest : public EndGameTest<ArcadeScene>, public ::testing::WithParamInterface<StrayCase> {
public:
    // The flag has to stand before a game is lost or a tray is dealt, since neither offer appears
    // without a video ready.
    void SetUp() override {
        EndGameTest::SetUp();
        game.host.rewardedAdLoaded = true;
    }

    // A lost game whose revive form's watch button was pressed: the video is out.
    void askForARevive() {
        // Returns void, as ASSERT macros demand. The revive form closes itself on the tap, so
        // afterwards the waiting type is what shows that a video is out.
        startLosingGame();
        loseNow();
        ASSERT_EQ(topForm(), FORM_REVIVE);
        tapOnForm(kReviveWatch);
        ASSERT_EQ(game.userData().getCurWaitingType(), WAIT_REVIVE);
    }
    // A game whose square fits nowhere, after the video bomb was asked for.
    void askForAVideoBomb() {
        startWithUnfitSquare();
        tapVideoButton();
        ASSERT_EQ(game.userData().getCurWaitingType(), WAIT_VIDEO_BOMB);
    }
    // Steps a little past the wait, 1.1 s for a wait of 1 s, so that frame rounding cannot end the
    // step just short of it.
    void waitOut() { game.harness.stepSeconds(ModeScene::kVideoWaitSeconds + 0.1f); }
    // Paid comes first: a cancel that came first would use up a pending request, and the paid
    // answer would then test nothing more.
    void answerBoth() {
        desktop::callOnGetVideoReward();
        desktop::callOnCancelVideoReward();
    }
    // Comparing this string covers the three slots at once. A video bomb is stored with extra
    // fields, 18:1:0:3 against 18:1 for a plain square, so a stray one would show.
    std::string traySave() const { return scene().getTouchBoard()->getSaveStr(); }

    // ---- the cases ----
    void revivePaidTwice() {
        // The second answer comes while the waiting form stands and must not stack another; the
        // third comes after the revive, where a second sound would betray a second revive.
        askForARevive();
        desktop::callOnGetVideoReward();
        desktop::callOnGetVideoReward();
        EXPECT_EQ(scene().getFormCount(), 1u);
        waitOut();
        desktop::callOnGetVideoReward();
        waitOut();
        EXPECT_TRUE(isRevived());
        EXPECT_EQ(timesPlayed(kReviveSound), 1);
        EXPECT_EQ(topForm(), FORM_NONE);
    }

    void reviveCancelledTwice() {
        askForARevive();
        desktop::callOnCancelVideoReward();
        desktop::callOnCancelVideoReward();
        // One form here is the waiting form of the first cancel; the third cancel below arrives
        // when the game-over form has replaced it.
        EXPECT_EQ(scene().getFormCount(), 1u);
        waitOut();
        desktop::callOnCancelVideoReward();
        waitOut();
        EXPECT_EQ(topForm(), FORM_SETTLEMENT);
        EXPECT_EQ(scene().getFormCount(), 1u);
    }

    void revivePaidThenCancelled() {
        askForARevive();
        answerBoth();
        // The first answer decides: a cancel that won would have turned this into WAIT_NO_REWARD,
        // as when a video is closed early.
        EXPECT_EQ(waitingType(), WAIT_REVIVE);
        waitOut();
        EXPECT_TRUE(isRevived());
    }

    void paidWhileTheReviveFormIsStillOpen() {
        startLosingGame();
        loseNow();
        // The game is lost and the type matches, but the watch button was not pressed, so the type
        // alone must not buy a revive.
        game.userData().setCurWaitingType(WAIT_REVIVE); // left from an earlier video
        answerBoth();
        waitOut();
        EXPECT_EQ(topForm(), FORM_REVIVE);
        EXPECT_EQ(scene().getFormCount(), 1u);
        EXPECT_TRUE(scene().isGameOver());
    }

    void paidAfterTheReviveWasDeclined() {
        // The first revive is paid in full, so the answers sent after the second offer is declined
        // follow a video that really was asked for in this game.
        askForARevive();
        desktop::callOnGetVideoReward();
        waitOut();
        loseAgain();
        ASSERT_EQ(topForm(), FORM_REVIVE);
        tapOnForm(kFormClose);
        ASSERT_EQ(topForm(), FORM_SETTLEMENT);
        answerBoth();
        waitOut();
        EXPECT_EQ(topForm(), FORM_SETTLEMENT);
        EXPECT_EQ(scene().getFormCount(), 1u);
        EXPECT_TRUE(scene().isGameOver());
    }

    void paidAfterTheSceneWentHomeAndWhileOthersAreOnScreen() {
        // One request gets three rounds of answers: in the fade, on the home scene and in the next
        // game. The sound count of 0 at the end covers them all.
        askForARevive();
        tapHome();    // the score bar is free while the video is out
        answerBoth(); // during the fade
        stepThroughFade();
        ASSERT_NE(dynamic_cast<HomeScene*>(game.harness.scene()), nullptr);
        answerBoth();
        game.harness.stepSeconds(1.0f);
        EXPECT_EQ(dynamic_cast<BaseScene*>(game.harness.scene())->getFormCount(), 0u);
        playFromHome();
        answerBoth();
        waitOut();
        EXPECT_EQ(topForm(), FORM_NONE);
        EXPECT_FALSE(scene().isGameOver());
        EXPECT_EQ(timesPlayed(kReviveSound), 0);
    }

    void paidDuringPlayWithNothingAsked() {
        startAndSettle();
        const std::string tray = traySave();
        for (const WaitingType left : {WAIT_REVIVE, WAIT_VIDEO_BOMB, WAIT_NO_REWARD}) {
            // No form or bomb request stands behind these types; each is what an earlier video
            // could have left.
            game.userData().setCurWaitingType(left);
            answerBoth();
            waitOut();
            EXPECT_EQ(topForm(), FORM_NONE);
        }
        EXPECT_EQ(traySave(), tray);
    }

    void videoBombPaidTwice() {
        askForAVideoBomb();
        desktop::callOnGetVideoReward();
        desktop::callOnGetVideoReward();
        EXPECT_EQ(scene().getFormCount(), 1u);
        waitOut();
        // Taken once the bomb is in the tray, so the comparison shows whether the late third
        // answer altered it.
        const std::string tray = traySave();
        desktop::callOnGetVideoReward();
        waitOut();
        EXPECT_EQ(topForm(), FORM_NONE);
        EXPECT_TRUE(slot(0).isVideoBomb());
        EXPECT_EQ(traySave(), tray);
    }

    void videoBombCancelledThenPaid() {
        askForAVideoBomb();
        // The cancel ends the request without a form, so the paid answer after it finds nothing to
        // reward.
        desktop::callOnCancelVideoReward();
        desktop::callOnGetVideoReward();
        waitOut();
        EXPECT_EQ(topForm(), FORM_NONE);
        EXPECT_FALSE(slot(0).isVideoBomb());
    }

    void videoBombPaidAfterAReplay() {
        askForAVideoBomb();
        tapReplay();
        // The replay has to settle first, so that the string describes the new game's tray and not
        // the one that asked.
        game.harness.stepSeconds(Headless::kSettleSeconds);
        const std::string tray = traySave();
        answerBoth();
        waitOut();
        EXPECT_EQ(topForm(), FORM_NONE);
        EXPECT_EQ(traySave(), tray);
    }

    void videoBombForASlotEmptiedMeanwhile() {
        askForAVideoBomb();
        desktop::callOnGetVideoReward();
        // The slot empties during the wait. The reward must neither refill it nor pass to slot 1,
        // which holds the single block.
        slot(0).forceClear();
        waitOut();
        EXPECT_TRUE(slot(0).isEmpty());
        EXPECT_FALSE(slot(1).isVideoBomb());
    }

    void videoBombWithoutAnOfferedSlot() {
        startAndSettle();
        ASSERT_EQ(scene().getVideoShapeIndex(), -1);
        game.harness.stepSeconds(0.1f);
        // Sent directly because no button exists to tap: with the index at -1 there is no slot the
        // reward could go to.
        MessageDispatcher::getInstance()->dispatch(MSG_VIDEO_BOMB_REQUEST);
        desktop::callOnGetVideoReward();
        waitOut();
        for (int i = 0; i < TouchBoard::kSlotCount; ++i) {
            EXPECT_FALSE(slot(i).isVideoBomb()) << i;
        }
    }
};

// The names become parts of test names, so googletest needs them unique and made of letters,
// digits or underscores.
const StrayCase kCases[] = {
    {"RevivePaidTwice", &StrayAnswerTest::revivePaidTwice},
    {"ReviveCancelledTwice", &StrayAnswerTest::reviveCancelledTwice},
    {"RevivePaidThenCancelled", &StrayAnswerTest::revivePaidThenCancelled},
    {"PaidWhileTheReviveFormIsStillOpen", &StrayAnswerTest::paidWhileTheReviveFormIsStillOpen},
    {"PaidAfterTheReviveWasDeclined", &StrayAnswerTest::paidAfterTheReviveWasDeclined},
    {"PaidAfterTheSceneWentHomeAndWhileOthersAreOnScreen",
     &StrayAnswerTest::paidAfterTheSceneWentHomeAndWhileOthersAreOnScreen},
    {"PaidDuringPlayWithNothingAsked", &StrayAnswerTest::paidDuringPlayWithNothingAsked},
    {"VideoBombPaidTwice", &StrayAnswerTest::videoBombPaidTwice},
    {"VideoBombCancelledThenPaid", &StrayAnswerTest::videoBombCancelledThenPaid},
    {"VideoBombPaidAfterAReplay", &StrayAnswerTest::videoBombPaidAfterAReplay},
    {"VideoBombForASlotEmptiedMeanwhile", &StrayAnswerTest::videoBombForASlotEmptiedMeanwhile},
    {"VideoBombWithoutAnOfferedSlot", &StrayAnswerTest::videoBombWithoutAnOfferedSlot},
};

// The outer parentheses are needed because a call binds tighter than the member pointer operator.
TEST_P(StrayAnswerTest, ChangesNothingAndCrashesNothing) {
    (this->*GetParam().run)();
}

INSTANTIATE_TEST_SUITE_P(Cases, StrayAnswerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StrayCase>& info) {
                             // Gives names such as
                             // Cases/StrayAnswerTest.ChangesNothingAndCrashesNothing/RevivePaidTwice,
                             // where googletest would otherwise number the cases from 0.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace velmora::testing
