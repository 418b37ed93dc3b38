/*
 * Opens the waiting form and the exit form in a headless game and checks which messages they post,
 * which form the scene reports as last and whether the mask behind the forms still shows. The
 * waiting tests clear the recorder once the forms stand, so the lists they compare hold just what
 * came later. Time passes through harness steps, so a delay is tested by stepping close to its
 * limit and then over it. The exit tests reach their form through the home scene and the back key.
 */
#include "HomeTest.h"
#include "core/MessageType.h"
#include "shell/ExitForm.h"
#include "shell/WaitingForm.h"

#include <vector>

namespace velmora::testing {
namespace {

using engine::RefPtr;

class WaitingFormTest : public HomeTest {
protected:
    // Every call runs a new scene, so each case begins without open forms. A reference from an
    // earlier call belongs to a scene that has been replaced.
    BaseScene& startScene() {
        game.harness.runScene(BaseScene::create());
        return *dynamic_cast<BaseScene*>(game.harness.scene());
    }
    test::MessageRecorder bus;
};

TEST_F(WaitingFormTest, ClosesItselfAfterItsDelayAndAnnouncesOnlyARewardedVideosOutcome) {
    struct Case {
        WaitingType type;
        std::vector<int> posted;
    };
    // The expected lists are compared in order: the close message comes first, the outcome second.
    // WAIT_NONE and the plain value 1 announce no outcome.
    const std::vector<Case> cases = {
        {WAIT_NONE, {MSG_CLOSE_FORM}},
        {static_cast<WaitingType>(1), {MSG_CLOSE_FORM}},
        {WAIT_REVIVE, {MSG_CLOSE_FORM, MSG_WAIT_REVIVE}},
        {WAIT_VIDEO_BOMB, {MSG_CLOSE_FORM, MSG_WAIT_VIDEO_BOMB}},
        {WAIT_NO_REWARD, {MSG_CLOSE_FORM, MSG_WAIT_NO_REWARD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        BaseScene& scene = startScene();
        // The test holds its own reference, so the form can still be compared after the scene has
        // let go of it.
        RefPtr<WaitingForm> form = WaitingForm::create(1.0f, c.type);
        ASSERT_NE(form, nullptr);
        scene.openForm(form.get(), FORM_OPEN_NONE, 125);
        EXPECT_EQ(scene.getLastFormID(), FORM_WAITING);
        bus.types.clear();

        game.harness.stepSeconds(0.5f);
        // Half a second gives 180 degrees, so the spinner makes one full turn a second.
        EXPECT_FLOAT_EQ(form->getChildren().front()->getRotation(), 180); // the spinner, half a turn
        // 0.5 + 0.45 = 0.95 s, just short of the delay of 1 s; the next step of 0.1 s takes it to
        // 1.05 s.
        game.harness.stepSeconds(0.45f);
        EXPECT_TRUE(bus.types.empty());
        EXPECT_EQ(scene.getLastForm(), form.get());

        game.harness.stepSeconds(0.1f);
        EXPECT_EQ(bus.types, c.posted);
        EXPECT_EQ(scene.getFormCount(), 0u);
        EXPECT_FALSE(scene.getFormMask()->isVisible());
    }
}

TEST_F(WaitingFormTest, RemovedBeforeItsTimeItPostsNothing) {
    BaseScene& scene = startScene();
    scene.openForm(WaitingForm::create(1.0f, WAIT_REVIVE).get(), FORM_OPEN_NONE, 125);
    game.harness.stepSeconds(0.5f);
    scene.closeCurForm();
    // Cleared after the close, so a message posted by closing does not count. The step that
    // follows ends at 1.5 s, well past the delay of the removed form.
    bus.types.clear();
    game.harness.stepSeconds(1.0f);
    EXPECT_TRUE(bus.types.empty());
}

// Its timer closes the waiting form itself: a form opened over it stays open and shows, instead of
// being closed in its place and leaving a spinner nobody can dismiss.
TEST_F(WaitingFormTest, AFormOpenedOverItStaysOpenWhenItsTimeIsUp) {
    BaseScene& scene = startScene();
    RefPtr<WaitingForm> waiting = WaitingForm::create(1.0f, WAIT_VIDEO_BOMB);
    scene.openForm(waiting.get(), FORM_OPEN_NONE, 125);
    RefPtr<BaseForm> above = BaseForm::create();
    above->setFormID(FORM_REVIVE);
    scene.openForm(above.get(), FORM_OPEN_NONE, 200);
    bus.types.clear();

    game.harness.stepSeconds(1.05f);
    // The messages are the same as when the waiting form is on top, yet the close message posted
    // here must not take the form above.
    EXPECT_EQ(bus.types, (std::vector<int>{MSG_CLOSE_FORM, MSG_WAIT_VIDEO_BOMB}));
    EXPECT_EQ(waiting->getParent(), nullptr);
    ASSERT_EQ(scene.getFormCount(), 1u);
    EXPECT_EQ(scene.getLastForm(), above.get());
    EXPECT_TRUE(above->isVisible());
    EXPECT_TRUE(scene.getFormMask()->isVisible());
    // The mask follows the form that is left: 200 is the opacity given when it was opened, 125 was
    // that of the waiting form.
    EXPECT_EQ(scene.getFormMask()->getOpacity(), 200);

    // A plain close still takes the top form.
    MessageDispatcher::getInstance()->dispatch(MSG_CLOSE_FORM);
    EXPECT_EQ(scene.getFormCount(), 0u);
    EXPECT_FALSE(scene.getFormMask()->isVisible());
}

class ExitFormTest : public HomeTest {
protected:
    // The home scene with its exit form opened by the back key and grown to full size.
    ExitForm& openByBack() {
        startHome();
        game.harness.pressBack();
        game.harness.stepSeconds(0.4f);
        auto* form = dynamic_cast<ExitForm*>(home()->getLastForm());
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_NE(form, nullptr);
        return *form;
    }
    // The offset is in the form's own space, as the button constants are; the harness taps in
    // world space.
    void tapOnForm(ExitForm& form, engine::Vec2 offset) {
        game.harness.tap(form.convertToWorldSpace(offset));
    }
    test::MessageRecorder bus;
};

TEST_F(ExitFormTest, ItsButtonsStandWhereTheyShouldAndBuildingItClicksOnce) {
    ExitForm& form = openByBack();
    EXPECT_EQ(form.getFormID(), FORM_EXIT);
    EXPECT_EQ(form.getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(clicks(), 1);
    std::vector<engine::Vec2> buttons;
    for (const auto& child : form.getChildren()) {
        if (dynamic_cast<SimpleButton*>(child.get())) {
            buttons.push_back(child->getPosition());
        }
    }
    // Order counts as well as place: cancel, confirm and close must follow one another among the
    // children.
    EXPECT_EQ(buttons,
              (std::vector<engine::Vec2>{ExitForm::kCancelPos, ExitForm::kConfirmPos, ExitForm::kClosePos}));
}

TEST_F(ExitFormTest, CancelAndCloseLeaveTheSceneEnabled) {
    for (const engine::Vec2 button : {ExitForm::kCancelPos, ExitForm::kClosePos}) {
        ExitForm& form = openByBack();
        tapOnForm(form, button);
        EXPECT_EQ(home()->getFormCount(), 0u);
        EXPECT_TRUE(home()->isEnabled());
        EXPECT_FALSE(game.harness.director().hasEnded());
    }
    // Checked after the loop, so the counts cover both buttons.
    EXPECT_EQ(bus.count(MSG_GAME_EXIT), 0);
    EXPECT_TRUE(game.host.callsOf("onGameExit").empty());
}

TEST_F(ExitFormTest, ConfirmLocksTheSceneTellsTheHostOnceAndEndsTheLoop) {
    ExitForm& form = openByBack();
    tapOnForm(form, ExitForm::kConfirmPos);
    EXPECT_EQ(bus.count(MSG_GAME_EXIT), 1);
    // Confirming does not close the form: it remains the last form of the disabled scene while the
    // loop ends.
    EXPECT_EQ(bus.count(MSG_CLOSE_FORM), 0);
    EXPECT_EQ(game.host.callsOf("onGameExit").size(), 1u);
    EXPECT_TRUE(game.harness.director().hasEnded());
    EXPECT_FALSE(home()->isEnabled());
    EXPECT_EQ(home()->getLastForm(), &form);
}

} // namespace
} // namespace velmora::testing
