// The fixture of the mode scene tests: a headless game, boards and saves written by hand, and the
// score bar's buttons as a finger finds them.
#pragma once

#include "BoardStrings.h"
#include "HeadlessMode.h"
#include "forms/ReviveForm.h"
#include "shell/HomeScene.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora::testing {

constexpr const char* kGameOverSound = "Audio/gameOver.ogg";
constexpr const char* kNewRecordSound = "Audio/newRecord.ogg";

// Buttons of the end-of-game forms, from the form's centre (the centre of the screen).
constexpr engine::Vec2 kFormClose{256, 342};
constexpr engine::Vec2 kThanksClose{242, 323};
constexpr engine::Vec2 kReviveWatch = ReviveForm::kWatchButtonPosition;
constexpr engine::Vec2 kSettlementReplay{-10, -258};
constexpr engine::Vec2 kSettlementRate{116, -126};
constexpr engine::Vec2 kRateButton{0, -240};
constexpr engine::Vec2 kFeedbackSubmit{-135, -262};
constexpr engine::Vec2 kFeedbackCancel{135, -262};
// Time enough for the game-over form's new-record animation to reveal the buttons.
constexpr float kSettlementRevealSeconds = 2.0f;
// The n-th star of the rate form, 1 to 5.
inline engine::Vec2 rateStar(int n) {
    return {-180.0f + 90.0f * static_cast<float>(n - 1), 100};
}

template <typename SceneT>
class ModeTest : public ::testing::Test {
protected:
    using Player = typename HeadlessMode<SceneT>::Player;
    explicit ModeTest(engine::Size designSize = {720, 1280}, Player player = Player::Returning)
        : game(designSize, player) {}

    static void SetUpTestSuite() { loadGameResources(VELMORA_RESOURCES); }
    static void TearDownTestSuite() { unloadGameResources(); }

    void SetUp() override { std::srand(12345); }

    // Stores an unfinished game for the next scene to resume.
    void storeSave(int score, const std::string& board, const std::string& tray, int reviveCount = 0) {
        GameSave save;
        save.hasSave = true;
        save.score = score;
        save.reviveCount = reviveCount;
        save.boardInfo = board;
        save.shapeInfo = tray;
        game.storeSave(save);
    }

    // Starts the scene and waits until the tray has slid in.
    SceneT& startAndSettle() {
        SceneT* scene = game.start();
        EXPECT_NE(scene, nullptr);
        game.harness.stepSeconds(Headless::kSettleSeconds);
        return *scene;
    }

    SceneT& scene() const { return *game.scene(); }

    // Plays `count` first-fit moves; the game must still be running afterwards.
    void playMoves(int count) {
        for (int i = 0; i < count; ++i) {
            const std::optional<Move> move = game.firstFit();
            ASSERT_TRUE(move.has_value());
            game.play(*move);
        }
        ASSERT_FALSE(scene().isGameOver());
    }

    // The score bar's buttons, where they stand on screen.
    engine::Vec2 controlButton() const {
        return scene().getTopBoard()->convertToWorldSpace({TopBoard::kFuncNodeX, 0});
    }
    engine::Vec2 funcButton(engine::Vec2 offset) const {
        return scene().getTopBoard()->getFuncNode()->convertToWorldSpace(offset);
    }
    // Opens the menu and taps one of its buttons.
    void tapMenu(engine::Vec2 buttonOffset) {
        game.harness.tap(controlButton());
        game.harness.stepSeconds(TopBoard::kSlideSeconds + 0.05f);
        game.harness.tap(funcButton(buttonOffset));
    }
    void tapHome() { tapMenu({-180, -3}); }
    void tapReplay() { tapMenu({90, -3}); }

    // Taps a point of the form on top, given from its centre, and lets a scale-in or a waiting form
    // that it brings up come on.
    void tapOnForm(engine::Vec2 offset) {
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        const engine::Vec2 origin = engine::Director::getInstance().getVisibleOrigin();
        game.harness.tap(origin + engine::Vec2{visible.width / 2, visible.height / 2} + offset);
        game.harness.stepSeconds(0.5f);
    }
    FormType topForm() const { return scene().getLastFormID(); }

    // Lets a scene change through the 0.4 s fade finish.
    void stepThroughFade() { game.harness.stepSeconds(ModeScene::kHomeFadeSeconds + 0.1f); }
    // On the home scene: taps the play button of the scene's mode and waits for its game to come on.
    void playFromHome() {
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        ASSERT_NE(dynamic_cast<HomeScene*>(game.harness.scene()), nullptr);
        const float height = HomeScene::kPlayButtons[SceneT::kMode - 1].height;
        game.harness.tap({0.5f * visible.width, height * visible.height});
        game.harness.stepSeconds(HomeScene::kPlayFadeSeconds + HeadlessMode<SceneT>::kSettleSeconds);
    }

    int timesPlayed(const std::string& sound) const {
        const std::vector<std::string> played = game.audio.played();
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }

    // Every block on the board shows grey.
    bool boardIsGray() const {
        const PlaceBoard& board = *scene().getPlaceBoard();
        for (int row = 0; row < kBoardSize; ++row) {
            for (int col = 0; col < kBoardSize; ++col) {
                const Block* block = board.getCellBlock(row, col);
                if (block && !block->isGray()) {
                    return false;
                }
            }
        }
        return true;
    }

    // The tray's blocks that pass the test, e.g. &Block::hasStar.
    int countTrayBlocks(bool (Block::*test)() const) const {
        int count = 0;
        for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
            for (const engine::RefPtr<Block>& block : scene().getTouchBoard()->getShape(slot)->getBlocks()) {
                count += ((*block).*test)() ? 1 : 0;
            }
        }
        return count;
    }

    // The tray pieces that hold blocks, and whether all their blocks are grey.
    std::vector<bool> trayGray() const {
        std::vector<bool> gray;
        for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
            const Shape* shape = scene().getTouchBoard()->getShape(slot);
            if (shape && !shape->isEmpty()) {
                gray.push_back(
                    std::all_of(shape->getBlocks().begin(), shape->getBlocks().end(),
                                [](const engine::RefPtr<Block>& block) { return block->isGray(); }));
            }
        }
        return gray;
    }

    using Headless = HeadlessMode<SceneT>;
    Headless game;
};

} // namespace velmora::testing
