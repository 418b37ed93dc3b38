// The thanks form, and the whole flow from the stars through the feedback to the thanks.
#include "RatingFlowWorld.h"

namespace velmora::testing {
namespace {

using Timeline = std::vector<std::string>;

TEST_F(RatingFlowTest, EitherButtonOfTheThanksOrTheBackKeyEndsTheFlowAndLeavesThePolicyAlone) {
    // Creates the singleton before the loop, so that nothing its first creation does can fall
    // between the reset and the check of the write count.
    UserData::getInstance();
    for (const bool fromGameOver : {false, true}) {
        // The null entry stands for the back key. Its cast is needed because a braced list in a
        // range-for must have elements of one type, and a bare nullptr would not match the
        // pointers beside it.
        for (const engine::Vec2* button : {&ThxForm::kCloseButtonPosition, &ThxForm::kGreenButtonPosition,
                                           static_cast<const engine::Vec2*>(nullptr)}) {
            SCOPED_TRACE(std::string(button ? "a button" : "the back key") +
                         (fromGameOver ? " from game over" : " from a button"));
            host.calls.clear();
            ThxForm& form = open(ThxForm::create(fromGameOver));
            // Reset after opening, so that only writes caused by leaving the form are counted.
            settings->resetCounts();
            if (button) {
                tapOn(form, *button);
            } else {
                harness.pressBack();
            }
            EXPECT_EQ(timeline(), fromGameOver ? (Timeline{"MSG 2", "MSG 5"}) : (Timeline{"MSG 2"}));
            EXPECT_EQ(scene().getFormCount(), 0u);
            // Leaving the thanks must store nothing. Closing the rate form, in contrast, records a
            // dismissal.
            EXPECT_EQ(settings->writeCount(), 0);
        }
    }
}

TEST_F(RatingFlowTest, FromGameOverTheFlagTravelsFromTheStarsThroughTheFeedbackToTheThanks) {
    RateForm& rate = open(RateForm::create(true));
    tapOn(rate, RateForm::starPosition(2));
    tapOn(rate, RateForm::kRateButtonPosition);
    FeedbackForm* feedback = settledTop<FeedbackForm>();
    ASSERT_NE(feedback, nullptr);
    tapOn(*feedback, FeedbackForm::itemPosition(4));
    tapOn(*feedback, FeedbackForm::kButtonRowPosition + FeedbackForm::kSubmitButtonPosition);
    ThxForm* thanks = settledTop<ThxForm>();
    ASSERT_NE(thanks, nullptr);
    tapOn(*thanks, ThxForm::kCloseButtonPosition);

    // Each of the three forms adds one MSG 2 as it closes. The flag shows up in MSG 32 and MSG 33,
    // and it finally decides that MSG 5 ends the list.
    EXPECT_EQ(timeline(), (Timeline{"MSG 2", "MSG 32 true", "logEventSS f_feedback_form reasons 4", "MSG 2",
                                    "MSG 33 true", "MSG 2", "MSG 5"}));
    EXPECT_EQ(storedAnswer(), "3 " + UserData::getInstance()->getCurDateStr());
    // Three stars is a low rating, so it moves the wait from 0 to its first value, 1.
    EXPECT_EQ(UserData::getInstance()->getBadRateInterval(), 1);
    EXPECT_EQ(scene().getFormCount(), 0u);
    EXPECT_FALSE(scene().getFormMask()->isVisible());
}

TEST_F(RatingFlowTest, AFormHiddenUnderAnotherTakesNoneOfItsTouches) {
    RateForm& rate = open(RateForm::create(false));
    FeedbackForm& feedback = open(FeedbackForm::create(false));
    ThxForm& thanks = open(ThxForm::create(false));
    // The positions belong to the two covered forms, but the taps are made while the thanks is on
    // top. Neither form below may react.
    for (int i = 0; i < 5; ++i) {
        tapOn(thanks, RateForm::starPosition(i));
        tapOn(thanks, FeedbackForm::itemPosition(i));
    }
    EXPECT_EQ(rate.getSelectedCount(), 0);
    EXPECT_EQ(feedback.getTickedReasons(), "");

    // Closing the top form uncovers the next one. The feedback form takes touches again while the
    // rate form, still covered, keeps its count of 0.
    tapOn(thanks, ThxForm::kCloseButtonPosition);
    tapOn(feedback, FeedbackForm::itemPosition(2));
    EXPECT_EQ(feedback.getTickedReasons(), "2");
    EXPECT_EQ(rate.getSelectedCount(), 0);
    tapOn(feedback, FeedbackForm::kCloseButtonPosition);
    tapOn(rate, RateForm::starPosition(1));
    EXPECT_EQ(rate.getSelectedCount(), 2);
    // Two forms were closed, so there are two entries. The rate form is still open at the end.
    EXPECT_EQ(timeline(), (Timeline{"MSG 2", "MSG 2"}));
}

} // namespace
} // namespace velmora::testing
