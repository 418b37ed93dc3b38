/*
 * Opens the revive form over a bare scene and checks what it shows, what it logs and how it
 * answers taps and the back key. One test inspects the children of the opened form. The other runs
 * a table of presses, gives each one twice and compares host calls and bus messages as one ordered
 * list. The rows share one game, so the video and waiting states are set again for each.
 */
#include "forms/ReviveForm.h"

#include "EndFormTest.h"
#include "engine/draw/Label.h"
#include "engine/skeletal/Armature.h"

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// Added to the form's centre (360, 640) this is the screen point (360, 402), which is right only
// once the form has reached full scale.
constexpr engine::Vec2 kWatchButton{0, -238};
constexpr engine::Vec2 kCloseButton{256, 342};
const std::string kShowEvent = "logEventSS f_revive_form tag show";
const std::string kWatchEvent = "logEventSS f_revive_form tag watch";

class ReviveFormTest : public EndFormTest {
protected:
    // Opened as the scenes open it, and given the time to scale in.
    ReviveForm* openRevive() {
        ReviveForm* form = open(ReviveForm::create(), FORM_OPEN_SCALE);
        game.harness.stepSeconds(0.3f);
        return form;
    }
};

TEST_F(ReviveFormTest, OpensWithTheTumblingBlocksTheTwoSentencesAndOneShowEvent) {
    ReviveForm* form = openRevive();
    EXPECT_EQ(form->getFormID(), FORM_REVIVE);
    EXPECT_EQ(scene->getLastFormID(), FORM_REVIVE);
    EXPECT_TRUE(scene->getFormMask()->isVisible());
    EXPECT_EQ(scene->getFormMask()->getOpacity(), 125);
    EXPECT_FLOAT_EQ(form->getScale(), 1.0f);
    EXPECT_EQ(game.host.calls, (std::vector<std::string>{kShowEvent}));
    // Nothing left out for a missing picture, font or animation.
    EXPECT_EQ(form->getChildrenCount(), 11u);

    engine::Armature* blocks = nullptr;
    std::vector<std::string> sentences;
    for (const engine::RefPtr<engine::Node>& child : form->getChildren()) {
        if (auto* armature = dynamic_cast<engine::Armature*>(child.get())) {
            blocks = armature;
        } else if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
            sentences.push_back(label->getString());
            EXPECT_FLOAT_EQ(label->getBMFontSize(), 27);
        }
    }
    EXPECT_EQ(sentences,
              (std::vector<std::string>{"Continue with 3 single jewels", "watch ads 3 times at most"}));
    ASSERT_NE(blocks, nullptr);
    EXPECT_EQ(blocks->getArmatureName(), "ani_jiesuan_block");
    EXPECT_EQ(blocks->getPosition(), engine::Vec2(0, 80));
    EXPECT_EQ(blocks->getAnimation().currentMovement()->name, "Animation1");
    EXPECT_TRUE(blocks->getAnimation().isPlaying());

    // A new offer is a new form, with its own "show".
    scene->closeAllForms();
    openRevive();
    EXPECT_EQ(game.host.callsOf("logEventSS"), (std::vector<std::string>{kShowEvent, kShowEvent}));
}

// Each button tapped twice in quick succession, and the back key given twice.
struct Press {
    const char* name;
    engine::Vec2 button; // relative to the form's centre; unused for the back key
    bool backKey;
    bool videoReady;
    std::vector<std::string> expected;
};

TEST_F(ReviveFormTest, WatchClosesFirstAndCloseAndBackGiveTheOfferUpOnceEvenWhenGivenTwice) {
    // In the watch rows "post 2" must come before the host is asked for a video. Without a video
    // the row ends in "post 21", just as the close button and the back key do.
    const Press presses[] = {
        {"watch, video ready",
         kWatchButton,
         false,
         true,
         {kWatchEvent, "post 2", "isRewardedAdLoaded", "showRewardedAd"}},
        {"watch, no video",
         kWatchButton,
         false,
         false,
         {kWatchEvent, "post 2", "isRewardedAdLoaded", "post 21"}},
        {"close button", kCloseButton, false, true, {"post 2", "post 21"}},
        {"back key", {}, true, true, {"post 2", "post 21"}},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        game.host.rewardedAdLoaded = press.videoReady;
        game.userData().setCurWaitingType(WAIT_NONE);
        ReviveForm* form = openRevive();
        // The first answer takes the form off the scene; this reference keeps it alive for the
        // second one and for the check of its parent.
        const engine::RefPtr<ReviveForm> keep(form);
        // Made after the form is open, so the show event counts as already seen and stays out of
        // the row's list.
        Timeline timeline(game.host);
        answerTwice(*form, press.backKey, press.button);
        EXPECT_EQ(timeline.events(), press.expected);
        EXPECT_FALSE(isOnScreen(form));
        EXPECT_EQ(scene->getFormCount(), 0u);
        // The back key row also has a video ready, but its button stays (0, 0), so no waiting
        // state is expected.
        EXPECT_EQ(game.userData().getCurWaitingType(),
                  press.videoReady && press.button == kWatchButton ? WAIT_REVIVE : WAIT_NONE);
    }
}

} // namespace
} // namespace velmora::testing
