#pragma once

#include "core/ClearLineData.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeyCode.h"
#include "modes/PieceDealer.h"
#include "modes/ShapeGenerator.h"
#include "shell/BaseScene.h"
#include "shell/GameSave.h"

#include <memory>

namespace velmora {

class EffectNode;
class PlaceBoard;
class TopBoard;
class TouchBoard;

// The plain game: the board, a tray of three and the score bar. It starts a new game or resumes the
// saved one, carries each move through the bus (drag, drop, placement, clears), adds the score,
// notices that the game is lost, and saves the unfinished game when the player leaves.
class ClassicScene : public BaseScene {
public:
    static constexpr int kMode = 1;
    static constexpr int kBlockPoolSize = 50;
    static constexpr int kParticlePoolSize = 24;
    // A best score above this goes to the leaderboard.
    static constexpr int kSubmitAbove = 1000;
    // Placements after which a replay from the score bar may show an interstitial.
    static constexpr int kInterstitialAfterMoves = 3;
    static constexpr float kGrayDelayAfterClear = 1.5f;
    static constexpr float kGrayDelay = 1.0f;
    static constexpr float kDecisionAfterGray = 2.0f;
    static constexpr float kShakeDelay = 0.2f;
    static constexpr float kShakeSeconds = 0.2f;
    static constexpr float kShakeStrength = 0.02f; // of the visible width
    static constexpr float kHomeFadeSeconds = 0.4f;
    static constexpr const char* kGameOverEffectKey = "playGameOverEffect";
    static constexpr const char* kGameOverKey = "onGameOver";

    static engine::RefPtr<ClassicScene> create();

    ClassicScene();
    ~ClassicScene() override;
    bool init() override;

    void initView();
    void startGame();
    void replayGame(float elapsed = 0);
    void returnHomeScene();
    void saveGame();
    void saveBestScore();

    bool checkGameState();
    void createNextGroup(int tryCount);
    bool checkShapeList();
    int getRandomShapeType() const;
    bool isValidType(int type, const ShapeGenerator::Group& group) const;

    void shakeScreen();
    void playGameOverEffect(float elapsed);
    void onGameOver(float elapsed);

    bool handleMessage(const Telegram& telegram) override;

    bool isGameOver() const { return isGameOver_; }
    bool isGuiding() const { return isGuiding_; }
    int getReviveCount() const { return reviveCount_; }
    int getMoveCount() const { return moveCount_; }
    engine::Node* getGameLayer() const { return gameLayer_.get(); }
    TopBoard* getTopBoard() const { return topBoard_.get(); }
    PlaceBoard* getPlaceBoard() const { return placeBoard_.get(); }
    TouchBoard* getTouchBoard() const { return touchBoard_.get(); }
    EffectNode* getEffectNode() const { return effectNode_.get(); }

protected:
    void onKeyPressed(engine::KeyCode key) override;
    void onKeyReleased(engine::KeyCode key) override;

private:
    // The scene the home button and the back key lead to.
    static engine::RefPtr<engine::Scene> createHomeScene();
    void onReplayRequested();
    void onShapePlaced(int count);
    void onLinesCleared(const ClearLineData& data);
    void loseGame(int count);
    GameSave makeSave() const;

    bool isGameOver_ = false;
    bool isGuiding_ = false;
    int reviveCount_ = 0;
    int moveCount_ = 0;
    engine::RefPtr<engine::Node> gameLayer_;
    engine::RefPtr<TopBoard> topBoard_;
    engine::RefPtr<PlaceBoard> placeBoard_;
    engine::RefPtr<TouchBoard> touchBoard_;
    engine::RefPtr<EffectNode> effectNode_;
    engine::RefPtr<engine::Node> guideLayer_;
    std::unique_ptr<PieceDealer> dealer_;
};

} // namespace velmora
