/*
 * Checks a sprite button through simulated touches: its scale while pressed, its sound, its
 * callback and the area in which it takes a touch. The fixture puts one button at the centre of a
 * running scene, and the button's callback records the sender and how many sounds had been played
 * by then. Other tests put a second button in front of it or change its touch area to find out
 * which touches it takes. A click needs the touch to begin and end on the button; what lies
 * between only changes the scale.
 */
#include "shell/SimpleButton.h"

#include "UiWorld.h"
#include "engine/draw/Renderer.h"
#include "shell/BaseScene.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using engine::RefPtr;
using engine::Vec2;

// A button of 100 x 60 at the centre of a running scene; outside it lies 80 units to the right.
class SimpleButtonTest : public UiWorld {
protected:
    // The button reaches 50 units to each side of x = 360, that is to 410, so 440 is 30 units past
    // its edge.
    static constexpr Vec2 kOutside{440, 640};
    static constexpr const char* kClick = "Audio/clickBtn.ogg";

    void SetUp() override {
        UiWorld::SetUp();
        scene_ = &runBaseScene();
        button_ = addButton(scene_, 1, &clicks_);
    }
    // The parent owns the button and the caller gets a plain pointer. The counter is written on
    // each click, so it must live as long as the button can be tapped.
    SimpleButton* addButton(engine::Node* parent, int z, int* counter) {
        RefPtr<SimpleButton> button =
            SimpleButton::createWithSpriteFrameName("btn.png", [this, counter](engine::Node* sender) {
                ++*counter;
                senders_.push_back(sender);
                // Recorded inside the callback: 1 means that the sound had already started, 0
                // would mean that it came later.
                soundsBeforeCallback_.push_back(played().size());
            });
        button->setPosition(kCentre);
        parent->addChild(button, z);
        return button.get();
    }

    BaseScene* scene_ = nullptr;
    SimpleButton* button_ = nullptr;
    int clicks_ = 0;
    std::vector<engine::Node*> senders_;
    std::vector<std::size_t> soundsBeforeCallback_;
};

TEST_F(SimpleButtonTest, ATapScalesWhilePressedThenClicksWithTheSoundFirst) {
    EXPECT_TRUE(button_->isTouchEnabled());
    EXPECT_EQ(button_->getButtonEffect(), BUTTON_EFFECT_SCALE);
    EXPECT_EQ(button_->getSndEffect(), kClick);
    // The rectangle is in the button's own space, with its origin at the corner and not at the
    // anchor.
    EXPECT_EQ(button_->getTouchRect(), engine::Rect(0, 0, 100, 60));

    harness_->touchDown(kCentre);
    EXPECT_FLOAT_EQ(button_->getScale(), 1.1f);
    EXPECT_EQ(clicks_, 0);
    harness_->touchUp(kCentre);
    EXPECT_FLOAT_EQ(button_->getScale(), 1.0f);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(senders_, std::vector<engine::Node*>{button_});
    EXPECT_EQ(played(), std::vector<std::string>{kClick});
    EXPECT_EQ(soundsBeforeCallback_, std::vector<std::size_t>{1});
    EXPECT_EQ(audio_->calls().back().volume, 1.0f);
}

TEST_F(SimpleButtonTest, DraggedOutAndBackInItStillClicksButAtItsRestingScale) {
    harness_->touchDown(kCentre);
    harness_->touchMove(kOutside);
    EXPECT_FLOAT_EQ(button_->getScale(), 1.0f);
    harness_->touchMove(kCentre + Vec2(10, 5));
    // Coming back does not press the button again, so it shows no scale, but the release point
    // still decides the click.
    EXPECT_FLOAT_EQ(button_->getScale(), 1.0f);
    harness_->touchUp(kCentre + Vec2(10, 5));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(SimpleButtonTest, LiftedOutsideOrCancelledItDoesNothing) {
    harness_->drag(kCentre, kOutside);
    harness_->touchDown(kCentre);
    // With no move event the button still has its pressed scale and has not noticed the finger
    // leaving. The release must test its own point and also undo the scale.
    harness_->touchUp(kOutside); // no move in between
    EXPECT_FLOAT_EQ(button_->getScale(), 1.0f);
    harness_->touchDown(kCentre);
    harness_->touchCancel();
    EXPECT_FLOAT_EQ(button_->getScale(), 1.0f);
    EXPECT_EQ(clicks_, 0);
    EXPECT_TRUE(played().empty());
}

TEST_F(SimpleButtonTest, ClicksAreSilentWithSoundOffOrWithoutASound) {
    setSoundOn(false);
    harness_->tap(kCentre);
    EXPECT_EQ(clicks_, 1);
    EXPECT_TRUE(played().empty());

    setSoundOn(true);
    button_->setSndEffect("");
    harness_->tap(kCentre);
    EXPECT_EQ(clicks_, 2);
    EXPECT_TRUE(played().empty());

    button_->setSndEffect("Audio/other.ogg");
    button_->setButtonEffect(BUTTON_EFFECT_NONE);
    harness_->touchDown(kCentre);
    EXPECT_FLOAT_EQ(button_->getScale(), 1.0f);
    harness_->touchUp(kCentre);
    EXPECT_EQ(played(), std::vector<std::string>{"Audio/other.ogg"});
}

// Each case leaves the front button unable to take the touch, which then reaches the one behind.
TEST_F(SimpleButtonTest, AButtonThatCannotTakeATouchLetsItThroughToWhatLiesBehind) {
    struct Case {
        const char* name;
        void (*disable)(SimpleButton& front, engine::Node& holder);
    };
    const Case cases[] = {
        {"hidden parent", [](SimpleButton&, engine::Node& holder) { holder.setVisible(false); }},
        {"hidden itself", [](SimpleButton& front, engine::Node&) { front.setVisible(false); }},
        {"touch disabled", [](SimpleButton& front, engine::Node&) { front.setTouchEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<engine::Node> holder = engine::Node::create();
        // Order 2 puts the holder in front of the fixture's button, which sits at 1 in the same
        // scene.
        scene_->addChild(holder, 2);
        int frontClicks = 0;
        SimpleButton* front = addButton(holder.get(), 0, &frontClicks);
        // clicks_ keeps growing from case to case, so the check compares with the count at the
        // start of this one.
        const int behindBefore = clicks_;

        harness_->tap(kCentre);
        EXPECT_EQ(frontClicks, 1); // in front, it swallows the touch
        EXPECT_EQ(clicks_, behindBefore);

        c.disable(*front, *holder);
        harness_->tap(kCentre);
        EXPECT_EQ(frontClicks, 1);
        EXPECT_FLOAT_EQ(front->getScale(), 1.0f);
        EXPECT_EQ(clicks_, behindBefore + 1);
        // Takes the front button out, so that the next case again has just one in front.
        holder->removeFromParent();
    }
}

TEST_F(SimpleButtonTest, GreyIsTakenOnlyWhenTheRendererHasTheProgramAndStillClicks) {
    // Without the program the request is dropped, not remembered: the button turns grey only when
    // asked again once the program is there.
    renderer_.setProgramSupported(engine::ShaderProgram::Grayscale, false);
    button_->setGray(true);
    EXPECT_FALSE(button_->isGray());

    renderer_.setProgramSupported(engine::ShaderProgram::Grayscale, true);
    button_->setGray(true);
    EXPECT_TRUE(button_->isGray());
    EXPECT_TRUE(button_->isGrayscale());
    harness_->tap(kCentre);
    EXPECT_EQ(clicks_, 1);

    button_->setGray(false);
    EXPECT_FALSE(button_->isGray());
    EXPECT_FALSE(button_->isGrayscale());
}

TEST_F(SimpleButtonTest, TheTouchAreaFollowsUpdateContentSizeOnly) {
    // 70 units from the centre is past the half width of 50 but within the 100 that the button has
    // once it is 200 wide.
    const Vec2 widened = kCentre + Vec2(70, 0);
    harness_->tap(widened);
    EXPECT_EQ(clicks_, 0);
    button_->updateContentSize({200, 60}); // anchored at its centre: now 260 to 460
    EXPECT_EQ(button_->getTouchRect(), engine::Rect(0, 0, 200, 60));
    harness_->tap(widened);
    EXPECT_EQ(clicks_, 1);

    button_->setContentSize({20, 20}); // the touch area stays as it was
    // A button 20 wide covers 350 to 370, and this tap is at 455. The click can only come from the
    // touch area that stayed 200 wide.
    harness_->tap(kCentre + Vec2(95, 0));
    EXPECT_EQ(clicks_, 2);
}

TEST_F(SimpleButtonTest, AMissingFrameMakesNoButtonAndAnEmptyCallbackIsSafe) {
    EXPECT_EQ(SimpleButton::createWithSpriteFrameName("no_such.png", nullptr), nullptr);
    button_->setCallback(nullptr);
    harness_->tap(kCentre);
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(SimpleButtonTest, ACallbackMayReplaceItselfAndRemoveItsButton) {
    button_->setCallback([this](engine::Node* sender) {
        // This replaces the function that is running right now. The captured this is still needed
        // below to count the click, so the button has to keep the running callable alive until it
        // returns.
        button_->setCallback(nullptr);
        // Only the parent owned the button, so button_ must not be used once this tap is over.
        sender->removeFromParent();
        ++clicks_;
    });
    harness_->tap(kCentre);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 2u); // the two masks
    harness_->tap(kCentre);
    EXPECT_EQ(clicks_, 1);
}

} // namespace
} // namespace velmora::test
