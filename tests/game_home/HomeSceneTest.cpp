/*
 * Drives the headless game through its home menu with taps, key presses and stepped frames, then
 * checks the scene, the stored settings, the played sounds, the host calls and the posted
 * messages. The same points from HomeTest serve both to tap a button and to look it up, so a
 * button that moved fails either way. The menu and rating cases put the scene up directly with
 * startHome, while the cold start case launches the whole app and waits for loading to end. Sounds
 * and host calls add up over a test, so the expected counts depend on the order of the taps before
 * them.
 */
#include "HomeTest.h"
#include "core/MessageType.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/NineSliceSprite.h"
#include "engine/input/Touch.h"
#include "forms/FeedbackForm.h"
#include "forms/RateForm.h"
#include "forms/ThxForm.h"
#include "modes/ModeScene.h"
#include "shell/ExitForm.h"
#include "shell/GameApp.h"

#include <memory>

namespace velmora::testing {
namespace {

class HomeSceneTest : public HomeTest {
protected:
    // A sprite child of the node showing that frame at that place.
    static bool hasPicture(const engine::Node& node, const char* frame, engine::Vec2 position) {
        const auto& children = node.getChildren();
        // Positions are compared exactly. A child that is no sprite casts to null, which shows
        // answers with false, so mixed children are fine.
        return std::any_of(children.begin(), children.end(), [&](const auto& child) {
            return child->getPosition() == position &&
                   shows(dynamic_cast<const engine::Sprite*>(child.get()), frame);
        });
    }
    // Gives the first clipping child, or null when the button has none. The button keeps
    // ownership.
    static engine::ClippingNode* glowOf(const SimpleButton& button) {
        for (const auto& child : button.getChildren()) {
            if (auto* clip = dynamic_cast<engine::ClippingNode*>(child.get())) {
                return clip;
            }
        }
        return nullptr;
    }
    // Where the streak of a play button stands in its strip.
    float glowX(int index) const {
        // Needs the home scene on screen, with a glow on that button whose first child is the
        // streak. The value is in the clip's own coordinates, so it does not depend on where the
        // button stands.
        return glowOf(*buttonAt(playButton(index)))->getChildren().front()->getPosition().x;
    }
};

TEST_F(HomeSceneTest, AFirstStartShowsTheMenuWithBothSwitchesOn) {
    HomeScene& scene = startHome();
    EXPECT_TRUE(scene.isEnabled());
    for (int i = 0; i < 3; ++i) {
        const SimpleButton* play = buttonAt(playButton(i));
        ASSERT_NE(play, nullptr) << i;
        EXPECT_TRUE(shows(play, "common_btn_play.png"));
        EXPECT_TRUE(
            hasPicture(*play, HomeScene::kPlayButtons[i].caption, HomeScene::kPlayButtons[i].captionPos));
    }
    // playButton works from the scene's own height constants, so this literal pins the layout
    // itself: half of 720 across, and 704 of 1280 up, which is 0.55 of the height.
    EXPECT_EQ(playButton(0), engine::Vec2(360, 704));
    const float row[] = {HomeScene::kSoundX, HomeScene::kShakeX, HomeScene::kRateX, HomeScene::kRankX};
    for (const float x : row) {
        const SimpleButton* button = buttonAt(smallButton(x));
        ASSERT_NE(button, nullptr) << x;
        EXPECT_TRUE(shows(button, "common_btn_purple1.png"));
        EXPECT_EQ(button->getSndEffect(), x == HomeScene::kSoundX ? "" : SimpleButton::kDefaultSound);
    }
    EXPECT_TRUE(shows(scene.getSoundIcon(), HomeScene::kSoundOnIcon));
    EXPECT_TRUE(shows(scene.getShakeIcon(), HomeScene::kShakeOnIcon));
    EXPECT_EQ(scene.getSoundIcon()->getPosition(), engine::Vec2(49, 56));
    EXPECT_TRUE(hasPicture(*buttonAt(smallButton(HomeScene::kRankX)), "common_icon_rank.png", {49, 56}));
}

TEST_F(HomeSceneTest, TheGlowSweepsEachPlayButtonThroughItsStripATenthOfASecondApart) {
    startHome();
    const engine::ClippingNode* clip = glowOf(*buttonAt(playButton(0)));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getPosition(), engine::Vec2(225, 72));
    EXPECT_FALSE(clip->isInverted());
    EXPECT_EQ(clip->getAlphaThreshold(), 0);
    const auto* strip = dynamic_cast<const engine::NineSliceSprite*>(clip->getStencil());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getContentSize(), engine::Size(378, 78));
    EXPECT_EQ(strip->getPosition(), engine::Vec2(-2, 2));
    const auto* streak = dynamic_cast<const engine::NineSliceSprite*>(clip->getChildren().front().get());
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->getContentSize(), engine::Size(100, 136));
    EXPECT_EQ(streak->getRotation(), 20);

    // Each sweep takes 0.5 s from -250 to 250, after 1.0, 1.1 and 1.2 s; a cycle lasts 5.5 s.
    constexpr float kFrame = 1000.0f / 60; // how far a streak moves in a frame
    for (const float cycle : {0.0f, 5.5f}) {
        SCOPED_TRACE(cycle);
        // Time runs on between the rounds. The first round has used 0.9 + 0.35 + 0.35 = 1.6 s, so
        // the second steps 5.5 + 0.9 - 1.6 = 4.8 s and stands at 6.4 s, again 0.9 s into a cycle,
        // before any sweep begins.
        game.harness.stepSeconds(cycle + 0.9f - (cycle > 0 ? 1.6f : 0));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(glowX(i), -250, 1) << i;
        }
        // Now 1.25 s into the cycle. The sweeps have run for 0.25, 0.15 and 0.05 s at 1000 units a
        // second, so from -250 they reach 0, -100 and -200. A moving streak may be off by one
        // frame's travel, a resting one by only 1.
        game.harness.stepSeconds(0.35f);
        EXPECT_NEAR(glowX(0), 0, kFrame);
        EXPECT_NEAR(glowX(1), -100, kFrame);
        EXPECT_NEAR(glowX(2), -200, kFrame);
        // Now 1.6 s into the cycle. The first two sweeps ended at 1.5 and 1.6 s and rest at 250,
        // while the third has run for 0.4 s and is at -250 + 400 = 150.
        game.harness.stepSeconds(0.35f);
        EXPECT_NEAR(glowX(0), 250, 1);
        EXPECT_NEAR(glowX(1), 250, 1);
        EXPECT_NEAR(glowX(2), 150, kFrame);
    }
}

TEST_F(HomeSceneTest, TheSoundSwitchIsSilentGoingOffAndClicksOnceComingOn) {
    HomeScene& scene = startHome();
    game.harness.tap(smallButton(HomeScene::kSoundX));
    EXPECT_FALSE(game.userData().isSoundOn());
    // The stored setting is checked beside the getter, so a switch that changed only the value in
    // memory would fail here.
    EXPECT_EQ(game.settings().values().at("sound"), engine::SettingValue{false});
    EXPECT_TRUE(shows(scene.getSoundIcon(), HomeScene::kSoundOffIcon));
    EXPECT_TRUE(game.audio.played().empty());

    game.harness.tap(smallButton(HomeScene::kSoundX));
    EXPECT_TRUE(game.userData().isSoundOn());
    EXPECT_EQ(game.settings().values().at("sound"), engine::SettingValue{true});
    EXPECT_TRUE(shows(scene.getSoundIcon(), HomeScene::kSoundOnIcon));
    // The whole list is compared and nothing was cleared since the start, so a second click, or
    // any other sound from either tap, fails too.
    EXPECT_EQ(game.audio.played(), std::vector<std::string>{SimpleButton::kDefaultSound});
}

TEST_F(HomeSceneTest, TheVibrationSwitchClicksOnlyWhileSoundIsOnAndNeverVibrates) {
    HomeScene& scene = startHome();
    game.harness.tap(smallButton(HomeScene::kShakeX));
    EXPECT_FALSE(game.userData().isVibrateOn());
    EXPECT_TRUE(shows(scene.getShakeIcon(), HomeScene::kShakeOffIcon));
    EXPECT_EQ(clicks(), 1);

    game.harness.tap(smallButton(HomeScene::kSoundX)); // off, silently
    game.harness.tap(smallButton(HomeScene::kShakeX));
    EXPECT_TRUE(game.userData().isVibrateOn());
    EXPECT_TRUE(shows(scene.getShakeIcon(), HomeScene::kShakeOnIcon));
    // Still the one click from the first tap: with sound off, neither the sound switch nor this
    // second tap on the vibration switch added any.
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(game.host.callsOf("doVibrate").empty());
}

TEST_F(HomeSceneTest, TheLeaderboardWaitsHalfASecondOverTheMenuWhileTheHostShowsIt) {
    HomeScene& scene = startHome();
    // Recording starts once the menu is up, so the exact list checked at the end holds just what
    // the leaderboard tap and the wait post.
    test::MessageRecorder bus;
    game.harness.tap(smallButton(HomeScene::kRankX));
    EXPECT_EQ(scene.getLastFormID(), FORM_WAITING);
    EXPECT_EQ(game.host.callsOf("showLeaderboard").size(), 1u);
    // The checks at 0.4 s and at 0.6 s bracket the half second: the form must still stand at the
    // first and be gone at the second.
    game.harness.stepSeconds(0.4f);
    EXPECT_EQ(scene.getLastFormID(), FORM_WAITING);
    game.harness.stepSeconds(0.2f);
    EXPECT_EQ(scene.getFormCount(), 0u);
    EXPECT_EQ(bus.types, std::vector<int>{MSG_CLOSE_FORM});
    EXPECT_TRUE(scene.isEnabled());
}

TEST_F(HomeSceneTest, TheBackKeyOpensTheExitFormClosesItAndLeavesTheWaitingFormAlone) {
    HomeScene& scene = startHome();
    game.harness.pressBack();
    EXPECT_EQ(scene.getLastFormID(), FORM_EXIT);
    EXPECT_EQ(scene.getFormMask()->getOpacity(), 125);
    game.harness.pressBack();
    EXPECT_EQ(scene.getFormCount(), 0u);
    EXPECT_FALSE(scene.getFormMask()->isVisible());

    game.harness.tap(smallButton(HomeScene::kRankX));
    game.harness.pressBack();
    EXPECT_EQ(scene.getLastFormID(), FORM_WAITING);
    EXPECT_EQ(scene.getFormCount(), 1u);

    // Pressed once over the waiting form and once over the bare menu after the form has run out.
    // The single count at the end covers both, since a form opened by either press would still be
    // there.
    game.harness.pressKey(engine::KeyCode::Menu);
    game.harness.releaseKey(engine::KeyCode::Menu);
    game.harness.stepSeconds(0.5f);
    game.harness.pressKey(engine::KeyCode::Menu); // other keys do nothing
    game.harness.releaseKey(engine::KeyCode::Menu);
    EXPECT_EQ(scene.getFormCount(), 0u);
}

// The first play tap disables the menu before anything else, so the second finds the lock, in the
// same frame as in the next ones (where the fade keeps input away as well).
TEST_F(HomeSceneTest, TwoPlayButtonsTappedInQuickSuccessionStartOnlyTheFirst) {
    for (const bool sameFrame : {true, false}) {
        SCOPED_TRACE(sameFrame);
        // Each round needs a fresh menu, because the play tap of the round before left the old one
        // disabled.
        HomeScene& scene = startHome();
        // Clicks add up over the test; without this the second round would count two instead of
        // one.
        game.audio.clear();
        if (sameFrame) {
            engine::Director& director = game.harness.director();
            // Both taps are queued before the single step below, so the menu gets all four touch
            // events in one frame, with no frame between them for the fade to start.
            for (const int index : {0, 2}) {
                director.pushTouch(engine::TouchPhase::Began, 0, playButton(index));
                director.pushTouch(engine::TouchPhase::Ended, 0, playButton(index));
            }
            game.harness.step();
        } else {
            game.harness.tap(playButton(0));
            game.harness.tap(playButton(2));
        }
        // The back key must meet the same lock: on an enabled menu it would open the exit form and
        // the form count below would be 1.
        game.harness.pressBack();
        EXPECT_FALSE(scene.isEnabled());
        EXPECT_EQ(scene.getFormCount(), 0u);
        EXPECT_EQ(clicks(), 1);
        game.harness.stepSeconds(HomeScene::kPlayFadeSeconds);
        // Button 0 leads to Classic, which is the scene asked for here, so the tap on button 2 did
        // not win.
        EXPECT_NE(game.scene(), nullptr);
    }
}

// Each play button leads, through the fade, to the scene of its mode.
TEST_F(HomeSceneTest, EachPlayButtonStartsItsMode) {
    for (const int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        startHome();
        game.harness.tap(playButton(index));
        game.harness.stepSeconds(HomeScene::kPlayFadeSeconds + 0.1f);
        const auto* mode = dynamic_cast<const ModeScene*>(game.harness.scene());
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->getProfile().mode, HomeScene::kPlayButtons[index].mode);
    }
}

// The game as the platform starts it: loading, the menu, a Classic game left for the menu with the
// back key, and played again from there.
class ColdStartTest : public HomeTest {
protected:
    // Does nothing unless launch built an app. The director is ended and stepped once more while
    // the app still exists, and only then is the app destroyed; resetting it first would run that
    // last frame without it.
    void TearDown() override {
        if (app) {
            game.harness.director().end();
            game.harness.step();
            app.reset();
        }
    }
    void launch() {
        app = std::make_unique<GameApp>(11u);
        ASSERT_TRUE(game.harness.launch(*app));
        // Stops as soon as the menu shows and gives up after 600 frames. Waiting for the decoding
        // in each round keeps a slow machine from using up the frames while textures are still
        // being read.
        for (int frame = 0; frame < 600 && !home(); ++frame) {
            engine::TextureCache::getInstance().waitForDecoding();
            game.harness.step();
        }
        ASSERT_NE(home(), nullptr);
    }
    void playClassic() {
        game.harness.tap(playButton(0));
        game.harness.stepSeconds(HomeScene::kPlayFadeSeconds + HeadlessClassic::kSettleSeconds);
        ASSERT_NE(game.scene(), nullptr);
    }
    // What must survive the way to the menu and back. Board and tray are held as their save
    // strings, so the defaulted comparison covers their whole saved state at once.
    struct Snapshot {
        int score;
        std::string board;
        std::string tray;
        bool operator==(const Snapshot&) const = default;
    };
    // Needs a Classic scene on screen, as it dereferences the scene without a check.
    Snapshot snapshot() const {
        const ClassicScene& classic = *game.scene();
        return {game.curScore(), classic.getPlaceBoard()->getSaveStr(),
                classic.getTouchBoard()->getSaveStr()};
    }
    std::unique_ptr<GameApp> app;
};

TEST_F(ColdStartTest, LoadingLeadsToTheMenuAndAGameLeftForItIsResumedFromIt) {
    launch();
    EXPECT_TRUE(shows(home()->getSoundIcon(), HomeScene::kSoundOnIcon));
    playClassic();
    for (int move = 0; move < 2; ++move) {
        // Empty when no piece fits anywhere, so it is checked before it is dereferenced.
        const std::optional<Move> next = game.firstFit();
        ASSERT_TRUE(next.has_value());
        game.play(*next);
    }
    const Snapshot before = snapshot();
    // Guards the comparison further down: two fresh games with nothing scored could otherwise pass
    // for a resumed one.
    EXPECT_GT(before.score, 0);

    game.harness.pressBack();
    game.harness.stepSeconds(ClassicScene::kHomeFadeSeconds + 0.1f);
    ASSERT_NE(home(), nullptr);
    EXPECT_TRUE(home()->isEnabled());
    playClassic();
    EXPECT_EQ(snapshot(), before);
    // The move count is not carried over: two moves were played before leaving, yet the resumed
    // game starts again from 0 while score, board and tray match.
    EXPECT_EQ(game.scene()->getMoveCount(), 0);
}

} // namespace
} // namespace velmora::testing

namespace velmora::testing {
namespace {

class HomeRatingFlowTest : public HomeTest {
protected:
    // A point of the form on top, given from the form's origin at the centre of the screen.
    engine::Vec2 onForm(engine::Vec2 offset) const {
        return engine::Vec2{0.5f * visible().width, 0.5f * visible().height} + offset;
    }
    void tapAndSettle(engine::Vec2 point) {
        game.harness.tap(point);
        game.harness.stepSeconds(0.5f); // past the form's scale-in
    }
    // Starts from the menu with no form open and leaves whatever form the rating leads to. Stars
    // count from 1 here and from 0 in starPosition, so rate(5) taps star 4.
    void rate(int stars) {
        tapAndSettle(smallButton(HomeScene::kRateX));
        ASSERT_EQ(home()->getLastFormID(), FORM_RATE);
        tapAndSettle(onForm(RateForm::starPosition(stars - 1)));
        tapAndSettle(onForm(RateForm::kRateButtonPosition));
    }
};

// Five stars go to the store page; fewer lead through feedback to thanks. The flow began on the
// menu, so it never asks for the game-over form.
TEST_F(HomeRatingFlowTest, FiveStarsGoToTheStoreAndThreeGoThroughFeedbackToThanks) {
    HomeScene& scene = startHome();
    test::MessageRecorder bus;
    rate(5);
    EXPECT_EQ(scene.getFormCount(), 0u);
    EXPECT_EQ(game.host.callsOf("doRate").size(), 1u);
    EXPECT_EQ(std::count(bus.types.begin(), bus.types.end(), MSG_RATE_FLOW_CLOSED), 0);

    rate(3);
    ASSERT_EQ(scene.getLastFormID(), FORM_FEEDBACK);
    EXPECT_EQ(scene.getFormCount(), 1u);
    // The submit button's position is relative to its row, so the row's own offset is added to get
    // a point of the form.
    tapAndSettle(onForm(FeedbackForm::kButtonRowPosition + FeedbackForm::kSubmitButtonPosition));
    ASSERT_EQ(scene.getLastFormID(), FORM_THANKS);
    tapAndSettle(onForm(ThxForm::kCloseButtonPosition));
    EXPECT_EQ(scene.getFormCount(), 0u);
    EXPECT_TRUE(scene.isEnabled());
    // Still the single call from the five-star round, so three stars never reached the store.
    EXPECT_EQ(game.host.callsOf("doRate").size(), 1u);
    EXPECT_EQ(std::count(bus.types.begin(), bus.types.end(), MSG_RATE_FLOW_CLOSED), 0);
}

} // namespace
} // namespace velmora::testing
