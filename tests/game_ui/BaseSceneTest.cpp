/*
 * Drives a scene with a stack of forms through the touch and key harness. Opening a form hides the
 * one below it and shows a mask behind it; closing removes the top form and brings the lower one
 * back, and the mask goes with the last form. A second, transparent mask locks the whole scene
 * against touches, while the back key is held off as well. Closing and locking are triggered both
 * by direct calls and by messages on the dispatcher, which the scene hears as long as it exists.
 */
#include "shell/BaseScene.h"

#include "UiWorld.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/draw/SpriteFrameCache.h"
#include "shell/BaseForm.h"
#include "shell/MaskLayer.h"
#include "shell/SimpleButton.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using engine::RefPtr;
using engine::Vec2;

// A scene that counts its back-key releases, as the game's scenes react to them.
class KeyCountingScene : public BaseScene {
public:
    int backReleases = 0;

protected:
    // The override does not ask whether the scene is enabled. A count that stays at 0 while locked
    // therefore shows that the key was held back before it got here.
    void onKeyReleased(engine::KeyCode key) override {
        if (key == engine::KeyCode::Back) {
            ++backReleases;
        }
    }
};

// A form with one button at its centre that counts its clicks.
struct ButtonForm {
    // This reference keeps the form alive after the scene has closed it, so the counters and the
    // button can still be inspected.
    RefPtr<BaseForm> form;
    // Not owned: the button lives as a child of the form.
    SimpleButton* button = nullptr;
    int clicks = 0;

    static std::unique_ptr<ButtonForm> make(FormType id) {
        auto made = std::make_unique<ButtonForm>();
        made->form = BaseForm::create();
        made->form->setFormID(id);
        // The click handler keeps this address, so the object must not move. Returning it by
        // unique_ptr hands over the pointer and leaves the object where it is.
        ButtonForm* self = made.get();
        RefPtr<SimpleButton> button =
            SimpleButton::createWithSpriteFrameName("btn.png", [self](engine::Node*) { ++self->clicks; });
        made->button = button.get();
        made->form->addChild(button);
        return made;
    }
};

class BaseSceneTest : public UiWorld {};

TEST_F(BaseSceneTest, AFreshSceneIsEnabledWithBothMasksHiddenOverTheVisibleArea) {
    BaseScene& scene = runBaseScene();
    EXPECT_TRUE(scene.isEnabled());
    EXPECT_EQ(scene.getLastForm(), nullptr);
    EXPECT_EQ(scene.getLastFormID(), FORM_NONE);
    for (MaskLayer* mask : {scene.getFormMask(), scene.getLockMask()}) {
        EXPECT_FALSE(mask->isVisible());
        EXPECT_EQ(mask->getPosition(), kCentre);
        EXPECT_EQ(mask->getContentSize(), engine::Size(720, 1280));
    }
    // The orders form layers: scene content below 3, the form mask at 3, forms at 4 and the lock
    // mask at 5. Content added to a scene at 3 or more would no longer lie under the form mask.
    EXPECT_EQ(scene.getFormMask()->getLocalZOrder(), 3);
    EXPECT_EQ(scene.getFormMask()->getOpacity(), 125);
    EXPECT_EQ(scene.getLockMask()->getLocalZOrder(), 5);
    // Opacity 0 makes the lock invisible, yet it still takes touches while it is shown.
    EXPECT_EQ(scene.getLockMask()->getOpacity(), 0);
}

TEST_F(BaseSceneTest, OnlyTheTopFormShowsAndClosingGivesTheOneBelowBack) {
    BaseScene& scene = runBaseScene();
    RefPtr<BaseForm> first = BaseForm::create();
    first->setFormID(FORM_RATE);
    RefPtr<BaseForm> second = BaseForm::create();
    second->setFormID(FORM_THANKS);

    scene.openForm(first.get(), FORM_OPEN_NONE, 125);
    EXPECT_EQ(first->getPosition(), kCentre);
    EXPECT_EQ(first->getLocalZOrder(), 4);
    // The first form is only hidden. It stays a child of the scene, which the parent check below
    // confirms, so closing the second needs nothing more than to show it again.
    scene.openForm(second.get(), FORM_OPEN_NONE, 125);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(first->getParent(), &scene);
    EXPECT_EQ(scene.getLastFormID(), FORM_THANKS);

    scene.closeCurForm();
    // A closed form is taken out of the scene; here the test's own reference keeps it alive for
    // this check.
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(scene.getFormMask()->isVisible());
    EXPECT_EQ(scene.getLastFormID(), FORM_RATE);

    scene.closeCurForm();
    EXPECT_FALSE(scene.getFormMask()->isVisible());
    EXPECT_EQ(scene.getLastFormID(), FORM_NONE);
    scene.closeCurForm(); // an empty stack: nothing happens
    EXPECT_EQ(scene.getFormCount(), 0u);
}

TEST_F(BaseSceneTest, TheMaskKeepsTheLastOpacityUntilAllFormsAreClosed) {
    BaseScene& scene = runBaseScene();
    RefPtr<BaseForm> first = BaseForm::create();
    RefPtr<BaseForm> second = BaseForm::create();
    scene.openForm(first.get(), FORM_OPEN_NONE, 125);
    scene.openForm(second.get(), FORM_OPEN_NONE, 200);
    scene.closeCurForm();
    EXPECT_TRUE(first->isVisible());
    // There is one opacity for the mask, not one per form. The first form asked for 125, but after
    // the second closes the mask stays at 200; only an empty stack puts it back to 125.
    EXPECT_EQ(scene.getFormMask()->getOpacity(), 200);

    // A form that has been closed may be opened again.
    scene.openForm(second.get(), FORM_OPEN_NONE, 200);
    scene.closeAllForms();
    EXPECT_EQ(scene.getFormCount(), 0u);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_FALSE(scene.getFormMask()->isVisible());
    EXPECT_EQ(scene.getFormMask()->getOpacity(), 125);
}

TEST_F(BaseSceneTest, NullFormsAndFormsAlreadyShownAreIgnored) {
    BaseScene& scene = runBaseScene();
    scene.openForm(nullptr, FORM_OPEN_SCALE, 200);
    // The null form is turned away before the mask is touched, otherwise the mask would be visible
    // at 200 here.
    EXPECT_FALSE(scene.getFormMask()->isVisible());
    EXPECT_EQ(scene.getFormMask()->getOpacity(), 125);

    RefPtr<BaseForm> form = BaseForm::create();
    scene.openForm(form.get(), FORM_OPEN_NONE, 125);
    // The second call must not push the form again. It would then count twice and be hidden as the
    // form beneath itself.
    scene.openForm(form.get(), FORM_OPEN_NONE, 200);
    EXPECT_EQ(scene.getFormCount(), 1u);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(BaseSceneTest, OpenEffectsStartWhereTheySayAndSettleAtTheCentreAfterThreeTenths) {
    struct Case {
        FormOpenEffect effect;
        Vec2 start;
        float startScale;
    };
    // The drop starts one screen height above the centre: 640 + 1280 = 1920. The value 9 is no
    // named effect and behaves like FORM_OPEN_NONE.
    for (const Case c :
         {Case{FORM_OPEN_NONE, kCentre, 1.0f}, Case{FORM_OPEN_SCALE, kCentre, 0.85f},
          Case{FORM_OPEN_DROP, Vec2(360, 1920), 1.0f}, Case{FormOpenEffect(9), kCentre, 1.0f}}) {
        SCOPED_TRACE(c.effect);
        BaseScene& scene = runBaseScene();
        RefPtr<BaseForm> form = BaseForm::create();
        scene.openForm(form.get(), c.effect, 125);
        EXPECT_EQ(form->getPosition(), c.start);
        EXPECT_FLOAT_EQ(form->getScale(), c.startScale);
        float largest = 0;
        // 18 frames at 60 a second are the 0.3 s of the effect, so the form must be at rest right
        // after the loop.
        for (int frame = 0; frame < 18; ++frame) {
            harness_->step();
            // For a drop this is the distance fallen. From 1920 to the centre at 640 that is 1280,
            // so any larger value means the form went below the centre before it settled. For the
            // other effects it is the scale.
            largest = std::max(largest,
                               c.effect == FORM_OPEN_DROP ? 1920 - form->getPositionY() : form->getScale());
        }
        EXPECT_EQ(form->getPosition(), kCentre);
        EXPECT_FLOAT_EQ(form->getScale(), 1.0f);
        if (c.effect == FORM_OPEN_SCALE) {
            EXPECT_GT(largest, 1.0f); // the back-out overshoot
        }
        if (c.effect == FORM_OPEN_DROP) {
            EXPECT_GT(largest, 1280.0f); // overshoots below the centre
        }
    }
}

TEST_F(BaseSceneTest, TheFormMaskBlocksTheSceneWhileTheTopFormsButtonsTakeTouches) {
    BaseScene& scene = runBaseScene();
    int sceneClicks = 0;
    RefPtr<SimpleButton> sceneButton =
        SimpleButton::createWithSpriteFrameName("btn.png", [&](engine::Node*) { ++sceneClicks; });
    sceneButton->setPosition(kCentre);
    scene.addChild(sceneButton, 1);
    harness_->tap(kCentre);
    // The first click proves that the button can be reached, so the unchanged count later is due
    // to the mask and the forms.
    EXPECT_EQ(sceneClicks, 1);

    auto lower = ButtonForm::make(FORM_RATE);
    auto upper = ButtonForm::make(FORM_FEEDBACK);
    scene.openForm(lower->form.get(), FORM_OPEN_NONE, 125);
    scene.openForm(upper->form.get(), FORM_OPEN_NONE, 125);
    harness_->tap(kCentre);
    EXPECT_EQ(upper->clicks, 1);
    EXPECT_EQ(lower->clicks, 0); // hidden under the upper form
    EXPECT_EQ(sceneClicks, 1);

    scene.closeCurForm();
    harness_->tap(kCentre);
    EXPECT_EQ(lower->clicks, 1);
    harness_->tap({30, 30}); // on the mask, beside the form
    EXPECT_EQ(sceneClicks, 1);
}

TEST_F(BaseSceneTest, TheLockBlocksFormButtonsAndTheBackKeyUntilTheSceneIsEnabled) {
    // BaseScene::create would give a plain BaseScene, without the key counter.
    RefPtr<KeyCountingScene> scene = engine::createInitialised<KeyCountingScene>();
    harness_->runScene(scene);
    auto form = ButtonForm::make(FORM_EXIT);
    scene->openForm(form->form.get(), FORM_OPEN_NONE, 125);

    MessageDispatcher::getInstance()->dispatch(MSG_GAME_EXIT);
    EXPECT_FALSE(scene->isEnabled());
    harness_->tap(kCentre);
    harness_->pressBack();
    EXPECT_EQ(form->clicks, 0);
    EXPECT_EQ(scene->backReleases, 0);

    MessageDispatcher::getInstance()->dispatch(MSG_ENABLE_SCENE);
    EXPECT_TRUE(scene->isEnabled());
    harness_->tap(kCentre);
    harness_->pressBack();
    EXPECT_EQ(form->clicks, 1);
    EXPECT_EQ(scene->backReleases, 1);

    // The direct calls must act like the messages: the first press is dropped and the second one
    // counts, which takes the total from 1 to 2.
    scene->disableScene();
    harness_->pressBack();
    scene->enableScene();
    harness_->pressBack();
    EXPECT_EQ(scene->backReleases, 2);
}

TEST_F(BaseSceneTest, AFormClosesItselfFromItsOwnButtonThroughTheBus) {
    BaseScene& scene = runBaseScene();
    MessageDispatcher::getInstance()->dispatch(MSG_CLOSE_FORM); // no form: nothing changes
    EXPECT_FALSE(scene.getFormMask()->isVisible());

    bool closed = false;
    {
        // Both references end with this block, so afterwards the scene holds the form and the form
        // holds its button. The close message then drops the last lasting owners while the button
        // is still handling the touch.
        RefPtr<BaseForm> form = BaseForm::create();
        RefPtr<SimpleButton> close = SimpleButton::createWithSpriteFrameName("btn.png", [&](engine::Node*) {
            MessageDispatcher::getInstance()->dispatch(MSG_CLOSE_FORM);
            // Runs after the form has left the scene. The write goes through a capture of this
            // lambda, so the callable must outlive the removal of its button.
            closed = true;
        });
        form->addChild(close);
        scene.openForm(form.get(), FORM_OPEN_SCALE, 125);
    }
    // The form and its button are released inside the button's own touch handling.
    harness_->tap(kCentre);
    EXPECT_TRUE(closed);
    EXPECT_EQ(scene.getFormCount(), 0u);
    EXPECT_FALSE(scene.getFormMask()->isVisible());
    // 20 frames go past the 18 of the opening effect, so an effect still acting on the removed
    // form would run here.
    harness_->step(20);
}

TEST_F(BaseSceneTest, AMaskInsideAHiddenParentLetsTheTouchThrough) {
    BaseScene& scene = runBaseScene();
    int buttonClicks = 0;
    RefPtr<SimpleButton> button =
        SimpleButton::createWithSpriteFrameName("btn.png", [&](engine::Node*) { ++buttonClicks; });
    button->setPosition(kCentre);
    scene.addChild(button, 0);

    RefPtr<engine::Node> holder = engine::Node::create();
    RefPtr<MaskLayer> mask = MaskLayer::create(BaseScene::kMaskFrame, {720, 1280}, 125);
    // The lines below dereference the mask, so the test stops here if none was made.
    ASSERT_TRUE(mask);
    int maskEnds = 0;
    mask->setCallback([&](engine::Node* sender) {
        EXPECT_EQ(sender, mask.get());
        ++maskEnds;
    });
    mask->setPosition(kCentre);
    holder->addChild(mask);
    scene.addChild(holder, 1);

    // The mask's own visible flag stays true; only its parent is hidden. A mask that checked just
    // itself would still swallow the tap.
    holder->setVisible(false);
    harness_->tap(kCentre);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(maskEnds, 0);

    holder->setVisible(true);
    harness_->drag(kCentre, {5, 5}); // the callback runs wherever the finger is lifted
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(maskEnds, 1);
}

TEST_F(BaseSceneTest, AMaskWithAMissingPictureIsNotMadeButTheSceneStillLocks) {
    EXPECT_EQ(MaskLayer::create("no_such_frame.png", {10, 10}, 0), nullptr);
    // The picture is removed before the scene is built, so the scene is set up without it. Its
    // lock then has to block touches without relying on that picture.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(BaseScene::kMaskFrame);
    BaseScene& scene = runBaseScene();
    int clicks = 0;
    RefPtr<SimpleButton> button =
        SimpleButton::createWithSpriteFrameName("btn.png", [&](engine::Node*) { ++clicks; });
    button->setPosition(kCentre);
    scene.addChild(button);
    scene.disableScene();
    harness_->tap(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(BaseSceneTest, TheSceneHearsTheBusFromConstructionToDestruction) {
    RefPtr<BaseScene> scene = BaseScene::create();
    RefPtr<BaseForm> form = BaseForm::create();
    scene->openForm(form.get(), FORM_OPEN_NONE, 125);
    MessageDispatcher::getInstance()->dispatch(MSG_CLOSE_FORM); // not running yet, still listening
    EXPECT_EQ(scene->getFormCount(), 0u);
    // The scene was never run, so this reference is what keeps it alive and resetting it destroys
    // the scene. The dispatcher must have lost its listener by then.
    scene.reset();
    MessageDispatcher::getInstance()->dispatch(MSG_CLOSE_FORM); // a destroyed scene is not called
}

} // namespace
} // namespace velmora::test
