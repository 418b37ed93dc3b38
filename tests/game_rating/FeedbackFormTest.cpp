// The feedback form through real touches: ticking reasons, submit on to the thanks with the flag and
// the reasons sent as one analytics event, and cancel, close and back ending the flow.
#include "RatingFlowWorld.h"

namespace velmora::testing {
namespace {

using Ticks = std::vector<bool>;
using Timeline = std::vector<std::string>;

// The submit and cancel buttons are placed relative to the button row, so each helper adds the
// row's own position to give a point in the form's space, which is what tapOn converts to world
// space.
class FeedbackFormTest : public RatingFlowTest {
protected:
    static engine::Vec2 submitButton() {
        return FeedbackForm::kButtonRowPosition + FeedbackForm::kSubmitButtonPosition;
    }
    static engine::Vec2 cancelButton() {
        return FeedbackForm::kButtonRowPosition + FeedbackForm::kCancelButtonPosition;
    }
};

TEST_F(FeedbackFormTest, ATapOnAReasonRowFlipsItsTickAndOnlyWhereTheFingerIsLiftedCounts) {
    FeedbackForm& form = open(FeedbackForm::create(false));
    ASSERT_EQ(form.getItems().size(), 5u);
    EXPECT_EQ(ticks(form), Ticks(5, false));

    tapOn(form, FeedbackForm::itemPosition(0));
    EXPECT_EQ(ticks(form), (Ticks{true, false, false, false, false}));
    // Anywhere along the row, not only on the box.
    tapOn(form, FeedbackForm::itemPosition(3) + engine::Vec2{250, 20});
    EXPECT_EQ(ticks(form), (Ticks{true, false, false, true, false}));
    // Two taps on the same row cancel out, so reason 1 ends unticked and the expected list is the
    // same as before.
    tapOn(form, FeedbackForm::itemPosition(1));
    tapOn(form, FeedbackForm::itemPosition(1));
    EXPECT_EQ(ticks(form), (Ticks{true, false, false, true, false}));

    // Off the rows: the title, the lower panel, beside a row.
    for (const engine::Vec2 elsewhere :
         {engine::Vec2{0, 240}, engine::Vec2{0, -170}, engine::Vec2{-290, 19}}) {
        tapOn(form, elsewhere);
    }
    EXPECT_EQ(ticks(form), (Ticks{true, false, false, true, false}));
    // The press and the lift are split here. Pressing on row 2 and lifting over the title ticks
    // nothing, while pressing on the title and lifting over row 4 ticks reason 4, so the lift
    // point alone decides.
    harness.touchDown(form.convertToWorldSpace(FeedbackForm::itemPosition(2)));
    harness.touchUp(form.convertToWorldSpace({0, 240}));
    EXPECT_EQ(ticks(form), (Ticks{true, false, false, true, false}));
    harness.touchDown(form.convertToWorldSpace({0, 240}));
    harness.touchUp(form.convertToWorldSpace(FeedbackForm::itemPosition(4)));
    EXPECT_EQ(ticks(form), (Ticks{true, false, false, true, true}));

    // Ticking reasons posts no message and makes no host call. Everything waits for a button.
    EXPECT_EQ(timeline(), Timeline{});
    EXPECT_EQ(top(), &form);
}

TEST_F(FeedbackFormTest, SubmitSendsTheTickedReasonsThenHandsTheFlagToTheThanks) {
    struct Case {
        std::vector<int> tapped;
        const char* sent;
        bool fromGameOver;
    };
    // The tapped lists are out of order on purpose. In {4, 2, 2, 1} the second tap on 2 undoes the
    // first and the rest is sent by row index, giving "1,4".
    const Case cases[] = {
        {{3, 0}, "logEventSS f_feedback_form reasons 0,3", true},
        {{4, 2, 2, 1}, "logEventSS f_feedback_form reasons 1,4", false},
        // No reason ticked goes on the same way.
        {{}, "logEventSS f_feedback_form reasons ", true},
        {{}, "logEventSS f_feedback_form reasons ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        // One host records for the whole test, so its calls are cleared before each case to keep
        // earlier entries out of the comparison.
        host.calls.clear();
        FeedbackForm& form = open(FeedbackForm::create(c.fromGameOver));
        for (const int item : c.tapped) {
            tapOn(form, FeedbackForm::itemPosition(item));
        }
        tapOn(form, submitButton());
        // The order matters: the event goes out first, then the form closes (MSG 2), and then the
        // thanks is asked for with the flag.
        EXPECT_EQ(timeline(), (Timeline{c.sent, "MSG 2", c.fromGameOver ? "MSG 33 true" : "MSG 33 false"}));
        const ThxForm* thanks = settledTop<ThxForm>();
        ASSERT_NE(thanks, nullptr);
        EXPECT_EQ(thanks->isFromGameOver(), c.fromGameOver);
        EXPECT_EQ(scene().getFormCount(), 1u);
        // The thanks is still open at this point. Without this, the next case's count of one form
        // would be wrong.
        scene().closeAllForms();
    }
}

TEST_F(FeedbackFormTest, CancelCloseAndTheBackKeyEndTheFlowWithoutSendingAnything) {
    for (const bool fromGameOver : {false, true}) {
        for (const char* way : {"cancel", "close", "back"}) {
            SCOPED_TRACE(std::string(way) + (fromGameOver ? " from game over" : " from a button"));
            host.calls.clear();
            FeedbackForm& form = open(FeedbackForm::create(fromGameOver));
            // A reason is ticked first, so the missing analytics entry below shows that leaving
            // the form discards ticks, not merely that there was nothing to send.
            tapOn(form, FeedbackForm::itemPosition(2));
            if (way == std::string("cancel")) {
                tapOn(form, cancelButton());
            } else if (way == std::string("close")) {
                tapOn(form, FeedbackForm::kCloseButtonPosition);
            } else {
                harness.pressBack();
            }
            // MSG 5 is expected only when the flow came from game over. From a button, closing the
            // form is all that is posted.
            EXPECT_EQ(timeline(), fromGameOver ? (Timeline{"MSG 2", "MSG 5"}) : (Timeline{"MSG 2"}));
            EXPECT_EQ(scene().getFormCount(), 0u);
        }
    }
}

} // namespace
} // namespace velmora::testing
