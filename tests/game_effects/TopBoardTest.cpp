/*
 * Puts a TopBoard into the headless fixture and checks its layout, its counting score and its
 * sliding menu. The board hangs from a layer at the middle of the screen, so taps at world points
 * reach its buttons. Two scores matter throughout: the current one changes at once, and the shown
 * one follows it over about thirty frames. Tests change the score or the menu, step the harness
 * and compare the getters with the label text and the node positions.
 */
#include "modes/TopBoard.h"

#include "GameFixture.h"
#include "core/MessageType.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "shell/SimpleButton.h"

#include <gtest/gtest.h>
#include <string>

namespace velmora {
namespace {

// Where a mode scene puts the bar on a 720 × 1280 screen, and so where its control button is.
constexpr engine::Vec2 kBarWorld{360, 640 + 0.39f * 1280};
// With the bar at (360, 1139.2) this is (644, 1139.2). The button hangs from the board and not
// from the menu, so the point holds whether the menu is open or shut.
constexpr engine::Vec2 kControlWorld = kBarWorld + engine::Vec2(284, 0);
// The home and replay points hold only while the menu is fully open, with its node at (0, 0) and
// scale 1; before that the buttons are elsewhere.
constexpr engine::Vec2 kHomeWorld = kBarWorld + engine::Vec2(-180, -3);
constexpr engine::Vec2 kReplayWorld = kBarWorld + engine::Vec2(90, -3);

class TopBoardTest : public testing_effects::GameSceneTest {
protected:
    // gameLayer_ already exists here, because member initialisers run before the constructor body.
    // Its (360, 640) plus the board's (0, 499.2) gives kBarWorld, so a change here needs the same
    // change there.
    TopBoardTest() {
        gameLayer_->setPosition(360, 640);
        scene_->addChild(gameLayer_);
        board_ = TopBoard::create();
        board_->setPosition(0, 0.39f * 1280);
        gameLayer_->addChild(board_);
    }

    std::string shownText() const { return board_->getCurLabel()->getString(); }
    // Steps frame by frame until the shown score reaches the current one; the number of frames taken.
    int framesToCatchUp(int limit = 120) {
        // At least one frame is stepped, so a board that has already caught up gives 1 and not 0.
        // Running past the limit gives -1, which fails the callers' range checks.
        for (int frame = 1; frame <= limit; ++frame) {
            const int before = board_->getShownScore();
            harness_.step();
            // The shown score may neither pass its target nor fall back, so the helper suits
            // rising counts.
            EXPECT_LE(board_->getShownScore(), board_->getCurScore());
            EXPECT_GE(board_->getShownScore(), before);
            EXPECT_EQ(shownText(), std::to_string(board_->getShownScore()));
            if (board_->getShownScore() == board_->getCurScore()) {
                return frame;
            }
        }
        return -1;
    }
    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    static void expectSprite(const engine::Node& node, const char* frameName, engine::Vec2 position) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        ASSERT_TRUE(sprite) << frameName;
        EXPECT_EQ(sprite->getSpriteFrame(), frame(frameName)) << frameName;
        EXPECT_EQ(sprite->getPosition(), position) << frameName;
    }

    engine::RefPtr<engine::Node> gameLayer_ = engine::Node::create();
    engine::RefPtr<TopBoard> board_;
};

TEST_F(TopBoardTest, LaysOutScoreBoxesMenuAndControlButton) {
    const auto& parts = board_->getChildren();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].get(), board_->getScoreNode());
    EXPECT_EQ(parts[1].get(), board_->getFuncNode());
    expectSprite(*parts[2], "game_btn_control.png", {284, 0});
    EXPECT_TRUE(dynamic_cast<SimpleButton*>(parts[2].get()));

    const auto& scores = board_->getScoreNode()->getChildren();
    ASSERT_EQ(scores.size(), 4u);
    EXPECT_EQ(board_->getScoreNode()->getPosition(), engine::Vec2());
    expectSprite(*scores[0], "game_score_bestbg.png", {-164, -18});
    EXPECT_EQ(scores[1].get(), board_->getBestLabel());
    EXPECT_EQ(board_->getBestLabel()->getPosition(), engine::Vec2(-154, 0));
    EXPECT_EQ(board_->getBestLabel()->getBMFontFilePath(), "Fonts/font_best_score.fnt");
    expectSprite(*scores[2], "game_score_curbg.png", {100, -18});
    EXPECT_EQ(scores[3].get(), board_->getCurLabel());
    EXPECT_EQ(board_->getCurLabel()->getPosition(), engine::Vec2(100, 0));
    EXPECT_EQ(board_->getCurLabel()->getBMFontFilePath(), "Fonts/font_cur_score.fnt");
    EXPECT_EQ(board_->getBestLabel()->getString(), "0");
    EXPECT_EQ(shownText(), "0");

    engine::Node& func = *board_->getFuncNode();
    // The shut menu waits at the control button's own place with scale 0, so it grows out of the
    // button when opened.
    EXPECT_EQ(func.getPosition(), engine::Vec2(284, 0));
    EXPECT_EQ(func.getScale(), 0);
    ASSERT_EQ(func.getChildrenCount(), 2u);
    const char* icons[] = {"common_icon_home.png", "common_icon_replay.png"};
    const engine::Vec2 places[] = {{-180, -3}, {90, -3}};
    for (int i = 0; i < 2; ++i) {
        const engine::Node& button = *func.getChildren()[i];
        expectSprite(button, "game_func_btn.png", places[i]);
        ASSERT_EQ(button.getChildrenCount(), 1u);
        expectSprite(*button.getChildren()[0], icons[i], {109, 66});
    }
    EXPECT_FALSE(board_->isFuncNodeOpen());
}

TEST_F(TopBoardTest, CountsUpOnePointATickAndArrivesAboutHalfASecondLater) {
    board_->addScore(100);
    EXPECT_EQ(board_->getCurScore(), 100);
    EXPECT_EQ(board_->getShownScore(), 0);
    harness_.step();
    EXPECT_GT(board_->getShownScore(), 0);
    EXPECT_LT(board_->getShownScore(), 10);
    // The 1 is the frame stepped above, so the total spans the whole count: about 30 frames for
    // 100 points, between 3 and 4 points a frame.
    const int frames = 1 + framesToCatchUp();
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
    EXPECT_EQ(shownText(), "100");
    harness_.step(30);
    EXPECT_EQ(board_->getShownScore(), 100);
    EXPECT_FALSE(board_->isScheduled(TopBoard::kCountUpKey));
}

TEST_F(TopBoardTest, AnAdditionDuringACountUpRestartsItFromWhereItStands) {
    board_->addScore(10);
    harness_.step(6);
    const int reached = board_->getShownScore();
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 10);
    board_->addScore(20);
    EXPECT_EQ(board_->getCurScore(), 30);
    // The new points raise the target to 30 and leave the shown score alone. The count then takes
    // a full half second for the remaining distance, not the time left over from the first count.
    EXPECT_EQ(board_->getShownScore(), reached);
    const int frames = framesToCatchUp();
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
}

TEST_F(TopBoardTest, AnAdditionThatLeavesNothingToCountSetsTheScoreAtOnce) {
    board_->setCurScore(20);
    EXPECT_EQ(shownText(), "20");
    // Shown and current are both 20, so there is no distance to count and nothing is scheduled.
    board_->addScore(0);
    EXPECT_FALSE(board_->isScheduled(TopBoard::kCountUpKey));
    EXPECT_EQ(board_->getShownScore(), 20);
    board_->addScore(-5);
    EXPECT_EQ(board_->getCurScore(), 15);
    EXPECT_EQ(board_->getShownScore(), 15);
    EXPECT_EQ(shownText(), "15");
    // During a count-up, no points still restart the remaining count.
    board_->addScore(10);
    harness_.step(3);
    board_->addScore(0);
    // The target is 25 and three frames have not reached it, so adding 0 keeps the count alive
    // instead of jumping to the end.
    EXPECT_TRUE(board_->isScheduled(TopBoard::kCountUpKey));
    EXPECT_GT(framesToCatchUp(), 0);
    EXPECT_EQ(shownText(), "25");
}

TEST_F(TopBoardTest, SettersShowTheirScoresAndResetClearsEverything) {
    board_->setBestScore(4321);
    board_->setCurScore(77);
    EXPECT_EQ(board_->getBestLabel()->getString(), "4321");
    EXPECT_EQ(board_->getBestScore(), 4321);
    EXPECT_EQ(shownText(), "77");
    board_->addScore(50);
    board_->openFuncNode();
    // Five frames leave both the count from 77 to 127 and the menu slide unfinished, so reset has
    // to stop them as well as put the values back.
    harness_.step(5);
    board_->reset();
    EXPECT_EQ(board_->getBestScore(), 0);
    EXPECT_EQ(board_->getCurScore(), 0);
    EXPECT_EQ(board_->getShownScore(), 0);
    EXPECT_EQ(board_->getBestLabel()->getString(), "0");
    EXPECT_EQ(shownText(), "0");
    EXPECT_FALSE(board_->isFuncNodeOpen());
    EXPECT_EQ(board_->getScoreNode()->getPosition(), engine::Vec2());
    EXPECT_EQ(board_->getFuncNode()->getPosition(), engine::Vec2(284, 0));
    EXPECT_EQ(board_->getFuncNode()->getScale(), 0);
    // Forty frames outlast a count and a slide, so one that survived the reset would show up here.
    harness_.step(40);
    EXPECT_EQ(board_->getShownScore(), 0);
    EXPECT_EQ(board_->getScoreNode()->getPosition(), engine::Vec2());
}

TEST_F(TopBoardTest, ControlButtonOpensAndClosesTheMenu) {
    harness_.tap(kControlWorld);
    EXPECT_TRUE(board_->isFuncNodeOpen());
    EXPECT_EQ(audio_.played(), std::vector<std::string>{"Audio/clickBtn.ogg"});
    harness_.stepSeconds(0.2f);
    EXPECT_EQ(board_->getScoreNode()->getPosition(), engine::Vec2(-720, 0));
    EXPECT_EQ(board_->getFuncNode()->getPosition(), engine::Vec2());
    EXPECT_EQ(board_->getFuncNode()->getScale(), 1);

    harness_.tap(kControlWorld);
    EXPECT_FALSE(board_->isFuncNodeOpen());
    harness_.stepSeconds(0.2f);
    EXPECT_EQ(board_->getScoreNode()->getPosition(), engine::Vec2());
    EXPECT_EQ(board_->getFuncNode()->getPosition(), engine::Vec2(284, 0));
    EXPECT_EQ(board_->getFuncNode()->getScale(), 0);
}

TEST_F(TopBoardTest, PressingDuringTheSlideReversesItFromWhereItStands) {
    board_->onBtnControl(nullptr);
    harness_.step(6);
    // Six of the slide's twelve frames put the score node near -360, half of -720.
    const float halfway = board_->getScoreNode()->getPositionX();
    EXPECT_LT(halfway, -300);
    EXPECT_GT(halfway, -420);
    board_->onBtnControl(nullptr);
    harness_.step();
    EXPECT_GT(board_->getScoreNode()->getPositionX(), halfway);
    EXPECT_LT(board_->getFuncNode()->getScale(), 0.5f);
    // With the frame above this makes twelve, by which the reversed slide must have ended exactly
    // at the closed layout.
    harness_.step(11);
    EXPECT_EQ(board_->getScoreNode()->getPosition(), engine::Vec2());
    EXPECT_EQ(board_->getFuncNode()->getPosition(), engine::Vec2(284, 0));
    EXPECT_EQ(board_->getFuncNode()->getScale(), 0);
}

TEST_F(TopBoardTest, HomeAndReplayButtonsPostTheirMessages) {
    test::MessageRecorder messages;
    board_->openFuncNode();
    harness_.stepSeconds(0.2f);
    harness_.tap(kHomeWorld);
    harness_.tap(kReplayWorld);
    EXPECT_EQ(messages.types, (std::vector<int>{MSG_GO_HOME, MSG_REPLAY}));
    // The menu stays open; the scene decides what follows.
    EXPECT_TRUE(board_->isFuncNodeOpen());
}

TEST_F(TopBoardTest, BuiltWithoutItsAssetsItStillCountsQuietly) {
    useResourceRoot(VELMORA_TEST_DATA);
    // Fonts loaded for earlier boards could still be served from this cache, so it is dropped to
    // make the labels look under the new root.
    engine::BitmapFontCache::destroyInstance();
    auto& frames = engine::SpriteFrameCache::getInstance();
    const engine::RefPtr<engine::SpriteFrame> control(frames.getSpriteFrameByName("game_btn_control.png"));
    frames.removeSpriteFrameByName("game_btn_control.png");
    const engine::RefPtr<TopBoard> bare = TopBoard::create();
    // The reference taken above kept the frame alive. It goes back before the ASSERT, because an
    // early return would leave the shared cache without it.
    frames.addSpriteFrame(control, "game_btn_control.png");
    ASSERT_TRUE(bare);
    scene_->addChild(bare);
    EXPECT_FALSE(bare->getCurLabel());
    bare->setBestScore(9);
    bare->addScore(12);
    harness_.stepSeconds(0.6f);
    EXPECT_EQ(bare->getShownScore(), 12);
    // Called directly, as there is no control button to tap: the two children counted below are
    // the score and menu nodes.
    bare->onBtnControl(nullptr);
    EXPECT_TRUE(bare->isFuncNodeOpen());
    EXPECT_EQ(bare->getChildrenCount(), 2u);
}

} // namespace
} // namespace velmora
