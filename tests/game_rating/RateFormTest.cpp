// The rate form through real touches: stars by tap and drag, the rate button's three outcomes, and
// closing as a dismissal.
#include "RatingFlowWorld.h"

namespace velmora::testing {
namespace {

using Stars = std::vector<bool>;

class RateFormTest : public RatingFlowTest {
protected:
    // Takes the width from the first star, so the form must have at least one. The two edge
    // helpers below build on it.
    static float starWidth(const RateForm& form) { return form.getStars().front()->getContentSize().width; }
    // Half a star's width reaches the star's edge and the extra 20 units clear it. For a star 100
    // wide, the point is 70 left of its centre.
    static engine::Vec2 leftOfFirstStar(const RateForm& form) {
        return RateForm::starPosition(0) - engine::Vec2{starWidth(form) / 2 + 20, 0};
    }
    static engine::Vec2 rightOfLastStar(const RateForm& form) {
        return RateForm::starPosition(4) + engine::Vec2{starWidth(form) / 2 + 20, 0};
    }
    // Half-way between star `index` and the next one, on none of them.
    static engine::Vec2 gapAfter(int index) {
        // The next star must exist, so with five stars `index` may run from 0 to 3.
        return (RateForm::starPosition(index) + RateForm::starPosition(index + 1)) * 0.5f;
    }
    // Leaves the finger down, so that moveTo can follow. The test must end the gesture itself with
    // touchUp.
    void touchOn(const RateForm& form, engine::Vec2 local) {
        harness.touchDown(form.convertToWorldSpace(local));
    }
    void moveTo(const RateForm& form, engine::Vec2 local) {
        harness.touchMove(form.convertToWorldSpace(local));
    }
    // Asks UserData for the date instead of formatting one here, so the expected text has the same
    // form and clock as the stored answer.
    std::string today() const { return UserData::getInstance()->getCurDateStr(); }
};

TEST_F(RateFormTest, TheRateButtonDoesNothingWhileNoStarIsSelected) {
    RateForm& form = open(RateForm::create(true));
    ASSERT_EQ(form.getStars().size(), 5u);
    EXPECT_EQ(selection(form), Stars(5, false));
    // With nothing selected the tap must leave no trace: no message, no closed form, no stored
    // answer. A null result from find means the key was not written at all.
    tapOn(form, RateForm::kRateButtonPosition);
    EXPECT_EQ(timeline(), std::vector<std::string>{});
    EXPECT_EQ(top(), &form);
    EXPECT_EQ(storedAnswer(), "");
    EXPECT_EQ(settings->find("rateGame"), nullptr);
}

TEST_F(RateFormTest, FewerThanFiveStarsAreRecordedAndAskForTheFeedbackFormWithTheFlag) {
    for (const bool fromGameOver : {false, true}) {
        SCOPED_TRACE(fromGameOver ? "from game over" : "from a button");
        host.calls.clear();
        RateForm& form = open(RateForm::create(fromGameOver));
        // Star positions count from 0, so a tap on index 3 selects four stars, the highest count
        // that still leads to the feedback form.
        tapOn(form, RateForm::starPosition(3));
        EXPECT_EQ(selection(form), (Stars{true, true, true, true, false}));
        tapOn(form, RateForm::kRateButtonPosition);

        EXPECT_EQ(storedAnswer(), "4 " + today());
        // A missing key is turned into false before the comparison, so the test fails with a
        // message instead of dereferencing null.
        EXPECT_EQ(settings->find("rateGame") ? std::get<bool>(*settings->find("rateGame")) : false, true);
        // The rate form closes (MSG 2) before the feedback form is requested (MSG 32), which is
        // why a single form is left open below.
        EXPECT_EQ(timeline(),
                  (std::vector<std::string>{"MSG 2", fromGameOver ? "MSG 32 true" : "MSG 32 false"}));
        const FeedbackForm* feedback = settledTop<FeedbackForm>();
        ASSERT_NE(feedback, nullptr);
        EXPECT_EQ(feedback->isFromGameOver(), fromGameOver);
        EXPECT_EQ(scene().getFormCount(), 1u);
        // Closes the feedback form so that the second pass starts from an empty scene and can
        // again expect one form.
        scene().closeAllForms();
    }
}

TEST_F(RateFormTest, FiveStarsCloseTheFormThenEndTheFlowThenOpenTheStore) {
    for (const bool fromGameOver : {false, true}) {
        SCOPED_TRACE(fromGameOver ? "from game over" : "from a button");
        host.calls.clear();
        RateForm& form = open(RateForm::create(fromGameOver));
        tapOn(form, RateForm::starPosition(4));
        EXPECT_EQ(selection(form), Stars(5, true));
        tapOn(form, RateForm::kRateButtonPosition);

        EXPECT_EQ(storedAnswer(), "5 " + today());
        // The store request comes last in both cases. From game over, MSG 5 has to come before it,
        // so the flow has ended by the time the host is called.
        const std::vector<std::string> expected = fromGameOver
                                                      ? std::vector<std::string>{"MSG 2", "MSG 5", "doRate"}
                                                      : std::vector<std::string>{"MSG 2", "doRate"};
        EXPECT_EQ(timeline(), expected);
        EXPECT_EQ(scene().getFormCount(), 0u);
        // No form follows five stars, so the mask behind the forms has to disappear as well.
        EXPECT_FALSE(scene().getFormMask()->isVisible());
    }
}

TEST_F(RateFormTest, ADragThatBeganOnAStarFollowsTheFingerPastEitherEnd) {
    RateForm& form = open(RateForm::create(false));
    // Pressing a star selects at once, before the finger lifts: index 2 gives three stars. The
    // moves that follow keep the finger down, so each check sees the selection in the middle of
    // the drag.
    touchOn(form, RateForm::starPosition(2));
    EXPECT_EQ(selection(form), (Stars{true, true, true, false, false}));
    moveTo(form, rightOfLastStar(form));
    EXPECT_EQ(selection(form), Stars(5, true));
    // Past the left edge the selection falls to zero, a state that a tap on a star cannot produce,
    // since even the first star selects one.
    moveTo(form, leftOfFirstStar(form));
    EXPECT_EQ(selection(form), Stars(5, false));
    // Between two stars the one on the left counts.
    moveTo(form, gapAfter(1));
    EXPECT_EQ(selection(form), (Stars{true, true, false, false, false}));
    // Height does not matter while dragging.
    moveTo(form, RateForm::starPosition(3) + engine::Vec2{0, -300});
    EXPECT_EQ(selection(form), (Stars{true, true, true, true, false}));
    // Lifting over the star the selection already follows must not change it.
    harness.touchUp(form.convertToWorldSpace(RateForm::starPosition(3)));
    EXPECT_EQ(selection(form), (Stars{true, true, true, true, false}));

    // Dragging to the far left and lifting there leaves none selected, and the rate button then
    // does nothing.
    harness.drag(form.convertToWorldSpace(RateForm::starPosition(1)),
                 form.convertToWorldSpace(leftOfFirstStar(form)), 4);
    EXPECT_EQ(selection(form), Stars(5, false));
    tapOn(form, RateForm::kRateButtonPosition);
    EXPECT_EQ(timeline(), std::vector<std::string>{});
}

TEST_F(RateFormTest, ATouchThatBeginsOffTheStarsChangesNothingWhereverItMoves) {
    RateForm& form = open(RateForm::create(false));
    // Starts from two selected stars, so that both a wrongly added and a wrongly removed star
    // would show.
    tapOn(form, RateForm::starPosition(1));
    const Stars two{true, true, false, false, false};
    ASSERT_EQ(selection(form), two);
    // The gap is among the starting points because a drag passing over a gap does count. A touch
    // that begins there is on no star and must be ignored for the whole gesture.
    for (const engine::Vec2 start :
         {gapAfter(2), leftOfFirstStar(form), engine::Vec2{0, -10}, engine::Vec2{0, 230}}) {
        SCOPED_TRACE(std::to_string(start.x) + ", " + std::to_string(start.y));
        touchOn(form, start);
        EXPECT_EQ(selection(form), two);
        moveTo(form, RateForm::starPosition(4));
        moveTo(form, rightOfLastStar(form));
        moveTo(form, leftOfFirstStar(form));
        EXPECT_EQ(selection(form), two);
        // Lifting over a star does not select it when the touch began elsewhere. The feedback rows
        // work the other way round and go by the lift point.
        harness.touchUp(form.convertToWorldSpace(RateForm::starPosition(3)));
        EXPECT_EQ(selection(form), two);
    }
    // A tap on a lower star selects fewer.
    tapOn(form, RateForm::starPosition(0));
    EXPECT_EQ(selection(form), (Stars{true, false, false, false, false}));
}

TEST_F(RateFormTest, ClosingOrTheBackKeyIsADismissalAndEndsTheFlowOnlyFromGameOver) {
    UserData& data = *UserData::getInstance();
    // Holds the interval after the previous pass. Each of the four dismissals must lengthen it.
    // The policy tests show it growing 1, 2, 3, 5, 7 and then staying at 7, so this strict check
    // would fail if the loop grew to six dismissals.
    int interval = 0;
    for (const bool fromGameOver : {false, true}) {
        for (const bool backKey : {false, true}) {
            SCOPED_TRACE(std::string(fromGameOver ? "from game over" : "from a button") +
                         (backKey ? ", back key" : ", close button"));
            host.calls.clear();
            RateForm& form = open(RateForm::create(fromGameOver));
            // Three stars are selected before closing, yet the stored answer below has 0 stars: a
            // selection counts only once the rate button is pressed.
            tapOn(form, RateForm::starPosition(2));
            if (backKey) {
                harness.pressBack();
            } else {
                tapOn(form, RateForm::kCloseButtonPosition);
            }
            const std::vector<std::string> expected =
                fromGameOver ? std::vector<std::string>{"MSG 2", "MSG 5"} : std::vector<std::string>{"MSG 2"};
            EXPECT_EQ(timeline(), expected);
            EXPECT_EQ(scene().getFormCount(), 0u);
            EXPECT_EQ(storedAnswer(), "0 " + today());
            EXPECT_GT(data.getBadRateInterval(), interval);
            interval = data.getBadRateInterval();
        }
    }
    // After all four dismissals the rated flag has still not been written, so a dismissal is kept
    // apart from a rating.
    EXPECT_EQ(settings->find("rateGame"), nullptr);
}

} // namespace
} // namespace velmora::testing
