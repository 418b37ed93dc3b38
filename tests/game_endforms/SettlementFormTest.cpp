/*
 * Checks the end-of-game form on its two paths. A score no higher than the best shows the content
 * at once and starts the count-up; a higher one hides the content until the "tanchu" event of an
 * animation reveals it and starts the count. Tests step the harness and read the labels, the
 * recorded sounds and the armature's current movement. The later ones give buttons and the back
 * key in quick succession and compare the ordered list of host calls and messages.
 */
#include "forms/SettlementForm.h"

#include "EndFormTest.h"
#include "engine/draw/Label.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/skeletal/ArmatureDataStore.h"
#include "shell/SimpleButton.h"

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

using engine::AudioCall;

constexpr const char* kCountUpSound = "Audio/increaseScore.ogg";
constexpr const char* kNewRecordSound = "Audio/newRecord.ogg";

// Where the buttons stand, relative to the form's centre.
constexpr engine::Vec2 kRankButton{-130, -126};
constexpr engine::Vec2 kRateButton{116, -126};
constexpr engine::Vec2 kReplayButton{-10, -258};
constexpr engine::Vec2 kCloseButton{256, 342};

class SettlementFormTest : public EndFormTest {
protected:
    // The best score comes first: (200, 201) is a new record, (640, 640) is not.
    SettlementForm* openSettlement(int bestScore, int curScore) {
        return open(SettlementForm::create(bestScore, curScore));
    }

    // Lets the pop-in of the regular content end.
    void settle() { game.harness.stepSeconds(SettlementForm::kPopInSeconds); }

    std::size_t stops() const { return game.audio.count(AudioCall::Kind::StopAll); }
};

// The count-up in steps of ceil(target / 50): the numbers the label shows frame by frame, and the
// frame after the last one on which every sound is stopped and the count ends.
struct CountUp {
    int target;
    // Rounded up, so the count needs at most 50 frames: 120 / 50 = 2.4 gives 3, and 120 / 3 gives
    // 40 frames.
    int step;
    int countingFrames;
};

TEST_F(SettlementFormTest, CountsUpFrameByFrameAndStopsEverySoundWhenDone) {
    // The rows sit on the edges of the rounding. 50 still steps by 1, while 51 steps by 2 and
    // needs 26 frames, the last one cut from 52 to 51. 98765 steps by 1976, and 50 such steps make
    // 98800, cut to the target. Target 0 has no counting frames, so its first frame already ends
    // the count.
    const CountUp cases[] = {
        {0, 0, 0},   {1, 1, 1},    {49, 1, 49},  {50, 1, 50},
        {51, 2, 26}, {101, 3, 34}, {120, 3, 40}, {98765, 1976, 50},
    };
    for (const CountUp& c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.target));
        game.audio.clear();
        // Best and current are equal, so no new-record animation delays the count.
        SettlementForm* form = openSettlement(c.target, c.target);
        EXPECT_EQ(form->getCurScoreLabel()->getString(), "0");
        EXPECT_EQ(timesPlayed(kCountUpSound), 1);

        std::vector<int> shown;
        for (int frame = 1; frame <= c.countingFrames; ++frame) {
            game.harness.step();
            shown.push_back(std::stoi(form->getCurScoreLabel()->getString()));
            EXPECT_EQ(form->getShownScore(), shown.back());
            ASSERT_EQ(stops(), 0u) << "frame " << frame;
        }
        std::vector<int> expected;
        for (int k = 1; k <= c.countingFrames; ++k) {
            expected.push_back(std::min(k * c.step, c.target));
        }
        EXPECT_EQ(shown, expected);

        game.harness.step();
        EXPECT_EQ(stops(), 1u);
        EXPECT_FALSE(form->isUpdateScheduled());
        game.harness.stepSeconds(1.0f);
        // Another second of frames would expose a stop that is repeated after the count has ended.
        EXPECT_EQ(stops(), 1u);
        EXPECT_EQ(form->getCurScoreLabel()->getString(), std::to_string(c.target));
        scene->closeAllForms();
    }
}

TEST_F(SettlementFormTest, WithSoundOffNothingPlaysButTheEndOfTheCountStillStopsAllSounds) {
    game.userData().setSoundOn(false);
    SettlementForm* form = openSettlement(500, 120);
    // 120 points take 40 counting frames and one more to finish, well inside this second.
    game.harness.stepSeconds(1.0f);
    EXPECT_TRUE(game.audio.played().empty());
    EXPECT_EQ(stops(), 1u);
    EXPECT_EQ(form->getShownScore(), 120);
}

TEST_F(SettlementFormTest, AScoreEqualToTheBestShowsTheTrophyInATurningGlowAndNoNewRecord) {
    SettlementForm* form = openSettlement(640, 640);
    EXPECT_EQ(form->getFormID(), FORM_SETTLEMENT);
    EXPECT_EQ(scene->getLastFormID(), FORM_SETTLEMENT);
    EXPECT_TRUE(scene->getFormMask()->isVisible());
    EXPECT_EQ(scene->getFormMask()->getOpacity(), 125);
    EXPECT_EQ(form->getPosition(), kCentre);

    // A record needs a strictly higher score; a tie takes the ordinary path.
    EXPECT_EQ(form->getNewBestArmature(), nullptr);
    EXPECT_EQ(timesPlayed(kNewRecordSound), 0);
    engine::Node* content = form->getNormalNode();
    ASSERT_TRUE(content->isVisible());
    // Nothing left out for a missing picture or font: twelve pieces, the glow and the trophy.
    EXPECT_EQ(content->getChildrenCount(), 14u);
    EXPECT_FLOAT_EQ(content->getScale(), SettlementForm::kPopInStartScale);

    engine::Sprite* glow = nullptr;
    engine::Sprite* trophy = nullptr;
    engine::Label* best = nullptr;
    const engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const engine::RefPtr<engine::Node>& child : content->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
            if (sprite->getSpriteFrame() == frames.getSpriteFrameByName("newbest_g.png")) {
                glow = sprite;
            } else if (sprite->getSpriteFrame() == frames.getSpriteFrameByName("newbest_jiangbei.png")) {
                trophy = sprite;
            }
        } else if (auto* label = dynamic_cast<engine::Label*>(child.get());
                   label && label != form->getCurScoreLabel()) {
            best = label;
        }
    }
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(trophy, nullptr);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->getString(), "640");
    EXPECT_FLOAT_EQ(best->getBMFontSize(), 22);
    EXPECT_FLOAT_EQ(form->getCurScoreLabel()->getBMFontSize(), 22);
    EXPECT_FLOAT_EQ(glow->getScale(), 0.65f);
    EXPECT_FLOAT_EQ(trophy->getScale(), 0.35f);
    EXPECT_EQ(trophy->getPosition(), engine::Vec2(0, 78));

    settle();
    EXPECT_FLOAT_EQ(content->getScale(), 1.0f);
    // A quarter turn every 0.8 s, for ever.
    const float turned = glow->getRotation();
    game.harness.stepSeconds(1.6f);
    EXPECT_NEAR(glow->getRotation() - turned, 180.0f, 0.01f);
}

TEST_F(SettlementFormTest, ANewBestRevealsTheScoresOnTanchuDuringTheIntroThenLoopsTheIdleMovement) {
    SettlementForm* form = openSettlement(200, 201);
    engine::Armature* armature = form->getNewBestArmature();
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getArmatureName(), "newbest_jiesuan");
    // Added after the regular content, so drawn above it.
    ASSERT_EQ(form->getChildrenCount(), 2u);
    EXPECT_EQ(form->getChildren()[0].get(), form->getNormalNode());
    EXPECT_EQ(form->getChildren()[1].get(), armature);
    // Hidden content also holds back the count, so its sound is still missing while the record
    // sound has played.
    EXPECT_FALSE(form->getNormalNode()->isVisible());
    EXPECT_EQ(timesPlayed(kNewRecordSound), 1);
    EXPECT_EQ(timesPlayed(kCountUpSound), 0);

    int revealFrame = 0;
    for (int frame = 1; frame <= 120 && !revealFrame; ++frame) {
        game.harness.step();
        if (form->getNormalNode()->isVisible()) {
            revealFrame = frame;
        }
    }
    // 0 means that 120 frames passed without a reveal, and 1 that the scores did not wait for the
    // animation.
    ASSERT_GT(revealFrame, 1) << "the scores never showed";
    ASSERT_NE(armature->getAnimation().currentMovement(), nullptr);
    EXPECT_EQ(armature->getAnimation().currentMovement()->name, "Animation1");
    EXPECT_TRUE(armature->getAnimation().isPlaying());
    EXPECT_FLOAT_EQ(form->getNormalNode()->getScale(), SettlementForm::kPopInStartScale);
    EXPECT_EQ(timesPlayed(kCountUpSound), 1);
    EXPECT_TRUE(form->isUpdateScheduled());
    EXPECT_EQ(form->getShownScore(), 0);

    // The intro goes on while the count runs, then hands over to the idle movement for good.
    game.harness.step(60);
    EXPECT_EQ(form->getShownScore(), 201);
    EXPECT_EQ(armature->getAnimation().currentMovement()->name, "Animation2");
    const engine::MovementData& idle = *armature->getAnimation().currentMovement();
    EXPECT_TRUE(idle.loop);
    // Three lengths of the idle movement give it time to end or to fall back to the intro. A
    // second count-up sound would mean that the content was revealed again.
    game.harness.step(3 * static_cast<int>(idle.duration));
    EXPECT_EQ(armature->getAnimation().currentMovement()->name, "Animation2");
    EXPECT_TRUE(armature->getAnimation().isPlaying());
    EXPECT_TRUE(form->getNormalNode()->isVisible());
    EXPECT_EQ(timesPlayed(kCountUpSound), 1);
}

TEST_F(SettlementFormTest, OnlyIntroCompletionStartsTheIdleMovementAndOnlyTanchuRevealsTheScores) {
    SettlementForm* form = openSettlement(10, 20);
    engine::Armature* armature = form->getNewBestArmature();
    ASSERT_NE(armature, nullptr);
    // Near misses come first: another event name, two other movement events, a similar movement
    // name and a null armature. None of them may reveal the scores or leave the intro.
    form->onFrameEvent(armature, "other", "Animation1", 3);
    form->movementCallback(armature, engine::MovementEventType::Start, "Animation1");
    form->movementCallback(armature, engine::MovementEventType::LoopComplete, "Animation1");
    form->movementCallback(armature, engine::MovementEventType::Complete, "Animation1x");
    form->movementCallback(nullptr, engine::MovementEventType::Complete, "Animation1");
    EXPECT_FALSE(form->getNormalNode()->isVisible());
    EXPECT_EQ(armature->getAnimation().currentMovement()->name, "Animation1");

    // The two handlers are independent: the idle movement starts here while the scores are still
    // hidden, and the event below reveals them without needing an armature.
    form->movementCallback(armature, engine::MovementEventType::Complete, "Animation1");
    EXPECT_EQ(armature->getAnimation().currentMovement()->name, "Animation2");
    form->onFrameEvent(nullptr, "tanchu", "", 0);
    EXPECT_TRUE(form->getNormalNode()->isVisible());
}

TEST_F(SettlementFormTest, HoldsItsAnimationFileWhileItLives) {
    const engine::ArmatureDataStore& store = engine::ArmatureDataStore::getInstance();
    // One form has a new record and the other a tie, yet both keep the file loaded, and it goes
    // when the second is released. Neither is opened on a scene, which would hold a reference of
    // its own.
    engine::RefPtr<SettlementForm> first = SettlementForm::create(0, 10);
    engine::RefPtr<SettlementForm> second = SettlementForm::create(10, 10);
    first.reset();
    EXPECT_TRUE(store.isArmatureFileAdded(SettlementForm::kAnimationFile));
    second.reset();
    EXPECT_FALSE(store.isArmatureFileAdded(SettlementForm::kAnimationFile));
}

// Each button tapped twice in quick succession, and the back key given twice: what reaches the bus
// and the host.
struct Press {
    const char* name;
    engine::Vec2 button; // relative to the form's centre; unused for the back key
    bool backKey;
    std::vector<std::string> expected;
    // True for replay alone: the close button and the back key send "post 6" and leave the form on
    // screen.
    bool closes;
};

TEST_F(SettlementFormTest, EveryButtonAndTheBackKeyAnswerOnceEvenWhenGivenTwiceQuickly) {
    const Press presses[] = {
        {"rank", kRankButton, false, {"showLeaderboard"}, false},
        {"rate", kRateButton, false, {"post 31"}, false},
        {"replay", kReplayButton, false, {"post 2", "post 8"}, true},
        {"close", kCloseButton, false, {"post 6"}, false},
        {"back key", {}, true, {"post 6"}, false},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        SettlementForm* form = openSettlement(1000, 30);
        // Replay takes the form off the scene on the first tap; this keeps it alive for the checks
        // that follow.
        const engine::RefPtr<SettlementForm> keep(form);
        // Tap points are offsets at full scale, so the pop-in has to end first.
        settle();
        game.audio.clear();
        Timeline timeline(game.host);
        answerTwice(*form, press.backKey, press.button);
        EXPECT_EQ(timeline.events(), press.expected);
        EXPECT_EQ(isOnScreen(form), !press.closes);
        // A button clicks on both taps although the form answers one of them. After replay the
        // second tap finds no form, and the back key makes no click.
        EXPECT_EQ(timesPlayed(SimpleButton::kDefaultSound), press.backKey ? 0 : press.closes ? 1 : 2);
        scene->closeAllForms();
    }
}

TEST_F(SettlementFormTest, LeaderboardAndRateAnswerAgainOnceTheDoubleTapTimeHasPassed) {
    openSettlement(1000, 30);
    settle();
    Timeline timeline(game.host);
    tapOnForm(kRankButton);
    // Rate is tapped straight after rank and still answers, so the waiting time belongs to the
    // single button and not to the whole form.
    tapOnForm(kRateButton);
    game.harness.stepSeconds(SettlementForm::kRepressSeconds);
    tapOnForm(kRankButton);
    tapOnForm(kRateButton);
    EXPECT_EQ(timeline.events(),
              (std::vector<std::string>{"showLeaderboard", "post 31", "showLeaderboard", "post 31"}));
}

TEST_F(SettlementFormTest, AfterGoingHomeTheFormAnswersNothingMore) {
    SettlementForm* form = openSettlement(1000, 30);
    settle();
    Timeline timeline(game.host);
    tapOnForm(kCloseButton);
    // The form is still on screen after the close button, so the silence from here on is its own
    // doing and not the result of being removed.
    form->onClose();
    tapOnForm(kReplayButton);
    tapOnForm(kRankButton);
    tapOnForm(kRateButton);
    EXPECT_EQ(timeline.events(), (std::vector<std::string>{"post 6"}));
}

} // namespace
} // namespace velmora::testing
