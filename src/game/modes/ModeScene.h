#pragma once

#include "core/ClearLineData.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeyCode.h"
#include "engine/skeletal/ArmatureFileHold.h"
#include "modes/ModeProfile.h"
#include "modes/PieceDealer.h"
#include "modes/ShapeGenerator.h"
#include "shell/BaseScene.h"
#include "shell/GameSave.h"
#include "shell/WaitingType.h"

#include <memory>

namespace velmora {

class EffectNode;
class GuideLayer;
class PlaceBoard;
class Shape;
class TopBoard;
class TouchBoard;

// The game flow the three modes share: the board, a tray of three and the score bar. It starts a new
// game or resumes the saved one, carries each move through the bus (drag, drop, placement, clears),
// adds the score, notices that the game is lost, and saves the unfinished game after every placement
// and when the player leaves. The modes add their items and controls through the hooks below.
class ModeScene : public BaseScene {
public:
    static constexpr int kBlockPoolSize = 50;
    static constexpr int kParticlePoolSize = 24;
    // A best score above this goes to the leaderboard.
    static constexpr int kSubmitAbove = 1000;
    // A saved score outside 0 to this can only come from a damaged save; no game gets near it.
    static constexpr int kMaxSavedScore = 99'999'999;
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
    static constexpr const char* kReviveSound = "Audio/revive.ogg";
    // Revive offers in one game; the offer after the last is the game-over form or the rating prompt.
    static constexpr int kMaxRevives = 3;
    // How long the waiting form stands between the host's answer to a video and the reward.
    static constexpr float kVideoWaitSeconds = 1.0f;
    static constexpr const char* kRunGuideKey = "runGuide";
    static constexpr const char* kGuideReplayKey = "guideReplay";

    explicit ModeScene(const ModeProfile& profile);
    ~ModeScene() override;
    bool init() override;

    virtual void initView();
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
    // Offers a revive while one is left and a video is ready, else the rating prompt when it is due,
    // else the game-over form followed by an interstitial.
    void onGameOver(float elapsed);

    // ---- the first-visit tutorial ----
    // Shows the current step; also the timer that ends the wait between two steps.
    virtual void runGuide(float elapsed = 0);
    // Moves to the following step after the mode's wait.
    void nextGuide();
    // Ends the tutorial: a real game starts after the last step's wait.
    void completeGuide();

    bool handleMessage(const Telegram& telegram) override;

    const ModeProfile& getProfile() const { return profile_; }
    bool isGameOver() const { return isGameOver_; }
    bool isGuiding() const { return isGuiding_; }
    int getReviveCount() const { return reviveCount_; }
    int getMoveCount() const { return moveCount_; }
    engine::Node* getGameLayer() const { return gameLayer_.get(); }
    TopBoard* getTopBoard() const { return topBoard_.get(); }
    PlaceBoard* getPlaceBoard() const { return placeBoard_.get(); }
    TouchBoard* getTouchBoard() const { return touchBoard_.get(); }
    EffectNode* getEffectNode() const { return effectNode_.get(); }
    const PieceDealer* getDealer() const { return dealer_.get(); }
    // Null when no tutorial runs.
    GuideLayer* getGuideLayer() const { return guideLayer_.get(); }

protected:
    void onKeyPressed(engine::KeyCode key) override;
    void onKeyReleased(engine::KeyCode key) override;

    // ---- what a mode adds to the shared flow ----
    // Controls of the mode, added to the game layer between the board and the tray.
    virtual void addModeControls(engine::Node& /*layer*/, engine::Vec2 /*boardPos*/) {}
    // Takes over the saved game: score, revives, board and tray.
    virtual void resumeGame(const GameSave& save);
    // When no tray piece fits: whether the mode still lets the game go on.
    virtual bool rescueGame() { return false; }
    // After every fit test of the tray.
    virtual void onShapesChecked(const PieceDealer::FitReport& /*report*/) {}
    virtual GameSave makeSave() const;
    // Writes the saved game; modes that keep more than it extend this.
    virtual void storeSave(const GameSave& save);
    // Forgets the saved game, when it is lost and at a replay.
    virtual void clearSave();
    // Puts the mode's own state back for a replay.
    virtual void resetGame() {}
    // While the tutorial runs: the step is done, so the next one follows or the tutorial ends.
    void advanceGuide();

    // ---- rewarded videos ----
    // The host answers a video at any moment, also twice or long after it was asked for. The scene
    // takes an answer only for the video it is waiting for, and only while no form is open (the form
    // that asked has closed itself; a waiting form means the answer already came).
    void awaitVideo(WaitingType type) { awaitedVideo_ = type; }
    // True, and waits no more, if the scene was waiting for that video's outcome.
    bool takeAwaitedVideo(WaitingType type);
    WaitingType getAwaitedVideo() const { return awaitedVideo_; }

private:
    // The scene the home button and the back key lead to.
    engine::RefPtr<engine::Scene> createHomeScene() const;
    void onReplayRequested();
    void onShapePlaced(int count);
    // The steps after a placement or a resume: an empty tray is dealt anew, otherwise the game goes
    // on while a tray piece fits or the mode rescues it.
    bool canGoOn();
    void onLinesCleared(const ClearLineData& data);
    void loseGame(int count);
    // Starts the tutorial when it is due; false when a normal game is to start instead.
    bool startGuide();
    void onGuideShapeDragging(Shape* shape);
    // Runs the action after the wait, or at once when there is none.
    void afterWait(float delay, const char* key, void (ModeScene::*action)(float));

    // ---- the end of a game ----
    // The messages of the forms and the videos at the end of a game; false for any other message.
    bool handleEndOfGameMessage(const Telegram& telegram);
    void openSettlementForm();
    void onVideoAnswer(bool rewarded);
    void reviveGame();
    // The player gave the revives up: no more in this game.
    void giveUpRevives();
    // The back key while the game is lost closes the form on offer.
    void closeOfferedForm();

    const ModeProfile& profile_;
    // The end-of-game forms' animations are read with the scene, not in the frame a game is lost.
    engine::ArmatureFileHold reviveAnimation_;
    engine::ArmatureFileHold settlementAnimation_;
    bool isGameOver_ = false;
    bool isGuiding_ = false;
    int reviveCount_ = 0;
    int moveCount_ = 0;
    WaitingType awaitedVideo_ = WAIT_NONE;
    engine::RefPtr<engine::Node> gameLayer_;
    engine::RefPtr<TopBoard> topBoard_;
    engine::RefPtr<PlaceBoard> placeBoard_;
    engine::RefPtr<TouchBoard> touchBoard_;
    engine::RefPtr<EffectNode> effectNode_;
    engine::RefPtr<GuideLayer> guideLayer_;
    std::unique_ptr<PieceDealer> dealer_;
};

} // namespace velmora
