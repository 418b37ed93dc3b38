// The fixture of the end-of-game tests: a game of one mode that the next move loses, the forms that
// follow as a finger finds them, and the host's answers to a rewarded video through the game's
// exported callbacks.
#pragma once

#include "LibraryCallbacks.h"
#include "ModeTest.h"
#include "core/Block.h"
#include "modes/ArcadeScene.h"
#include "modes/BombScene.h"
#include "modes/ClassicScene.h"
#include "shell/WaitingForm.h"

#include <string>
#include <vector>

namespace velmora::testing {

constexpr const char* kReviveSound = "Audio/revive.ogg";
// The single block fits only in the holes; the line of two fits nowhere.
constexpr const char* kLosingTray = "0:1,1:2,-1:-1";
// The 3 x 3 piece fits nowhere on the board of holes, while the single block does.
constexpr const char* kUnfitSquareTray = "18:1,0:2,-1:-1";

template <typename SceneT>
class EndGameTest : public ModeTest<SceneT> {
protected:
    using Base = ModeTest<SceneT>;
    using Base::game;
    using Base::scene;
    using Base::topForm;

    // A game whose next move, the single block into (0, 0), is its last.
    void startLosingGame(int score = 100) {
        Base::storeSave(score, boardString(isolatedHoles()), kLosingTray);
        Base::startAndSettle();
    }
    // Plays the losing move and waits for the decision, 3 s later.
    void loseNow() {
        game.play(game.predict(0, {0, 0}), 0);
        ASSERT_TRUE(scene().isGameOver());
        stepToDecision();
    }
    // Plays first-fit moves until the game is lost, then waits for the decision.
    void loseAgain() {
        for (int moves = 0; !scene().isGameOver() && moves < 300; ++moves) {
            const std::optional<Move> move = game.firstFit();
            ASSERT_TRUE(move.has_value()) << "no piece fits but the game goes on";
            game.play(*move);
        }
        ASSERT_TRUE(scene().isGameOver());
        stepToDecision();
    }
    void stepToDecision() {
        game.harness.stepSeconds(ModeScene::kGrayDelayAfterClear + ModeScene::kDecisionAfterGray + 0.1f);
    }

    // The revive offer, watched to the end: the waiting form stands 1 s, then the game goes on.
    void watchAndRevive() {
        ASSERT_EQ(topForm(), FORM_REVIVE);
        Base::tapOnForm(kReviveWatch);
        ASSERT_EQ(topForm(), FORM_NONE) << "the form closes itself before the video";
        desktop::callOnGetVideoReward();
        ASSERT_EQ(topForm(), FORM_WAITING);
        game.harness.stepSeconds(ModeScene::kVideoWaitSeconds + 0.1f);
    }

    // Arcade: a game whose square (slot 0) gets the video button.
    void startWithUnfitSquare() {
        Base::storeSave(200, boardString(isolatedHoles()), kUnfitSquareTray);
        Base::startAndSettle();
    }
    engine::Node* videoButton() const {
        return scene().getTouchBoard()->getChildByName(TouchBoard::kVideoBtnName);
    }
    void tapVideoButton() {
        engine::Node* button = videoButton();
        ASSERT_NE(button, nullptr);
        game.harness.tap(scene().getTouchBoard()->convertToWorldSpace(button->getPosition()));
    }
    Shape& slot(int index) const { return *scene().getTouchBoard()->getShape(index); }

    int waitingType() const {
        const auto* waiting = dynamic_cast<const WaitingForm*>(scene().getLastForm());
        return waiting ? waiting->getWaitingType() : -1;
    }
    // The tray holds three single blocks and the board shows its colours again.
    bool isRevived() const {
        const TouchBoard& tray = *scene().getTouchBoard();
        for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
            if (tray.getShape(slot)->getShapeType() != 0 || tray.getShape(slot)->getBlocks().size() != 1) {
                return false;
            }
        }
        return !scene().isGameOver() && !Base::boardIsGray();
    }
    std::size_t calls(const std::string& name) const { return game.host.callsOf(name).size(); }
};

} // namespace velmora::testing
