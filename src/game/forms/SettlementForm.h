#pragma once

#include "engine/base/RefPtr.h"
#include "engine/draw/Label.h"
#include "engine/scene/Node.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/ArmatureFileHold.h"
#include "forms/AnswerLatch.h"
#include "shell/BaseForm.h"

#include <string>

namespace velmora {

// The game-over form: the mode's best score, the final score counting up from 0 and four buttons
// (leaderboard, rate, replay, home). A final score above the best first plays the new-record
// animation, which reveals the regular content on its "tanchu" frame event and then idles in its
// looping second movement; otherwise a trophy in a turning glow stands in the centre.
//
// The count-up adds ceil(final / 50) each frame, so it takes at most 50 frames and ends exactly on
// the final score; when it is done every playing sound effect is stopped.
class SettlementForm : public BaseForm {
public:
    static constexpr const char* kAnimationFile = "Animations/newbest_jiesuan.ExportJson";
    static constexpr const char* kArmatureName = "newbest_jiesuan";
    static constexpr const char* kIntroMovement = "Animation1";
    static constexpr const char* kIdleMovement = "Animation2";
    static constexpr const char* kRevealEvent = "tanchu";
    static constexpr const char* kNewRecordSound = "Audio/newRecord.ogg";
    static constexpr const char* kCountUpSound = "Audio/increaseScore.ogg";
    static constexpr int kCountUpFrames = 50;
    static constexpr float kPopInSeconds = 0.3f;
    static constexpr float kPopInStartScale = 0.85f;
    // The leaderboard and the rate form take a moment to cover the form; a second press of the
    // same button within this time is a double tap and is not answered again.
    static constexpr float kRepressSeconds = 0.5f;

    // Registers the new-record animation file; the form gives it back when it is destroyed.
    SettlementForm();

    // `bestScore`: the mode's best before this game; `curScore`: this game's final score.
    static engine::RefPtr<SettlementForm> create(int bestScore, int curScore);
    virtual bool init(int bestScore, int curScore);

    // Opens the host's leaderboard; the form stays open.
    void onBtnRank(engine::Node* sender);
    // Asks the scene for the rate form over this one.
    void onBtnRate(engine::Node* sender);
    // Closes the form, then asks the scene for a new game.
    void onBtnReplay(engine::Node* sender);
    // Asks the scene to go home.
    void onBtnClose(engine::Node* sender);
    void onClose() override;

    // Shows the regular content popping in and starts the count-up.
    void showNormalNode();
    void hideNormalNode();

    // Plays the idle movement once the intro has completed.
    void movementCallback(engine::Armature* armature, engine::MovementEventType type,
                          const std::string& movementName);
    // Reveals the regular content on the intro's "tanchu".
    void onFrameEvent(engine::Armature* armature, const std::string& eventName,
                      const std::string& movementName, int frame);

    // One step of the count-up.
    void update(float dt) override;

    int getTargetScore() const { return targetScore_; }
    int getShownScore() const { return shownScore_; }
    engine::Label* getCurScoreLabel() const { return curScoreLabel_; }
    engine::Node* getNormalNode() const { return normalNode_; }
    // The new-record animation, or null on the trophy path.
    engine::Armature* getNewBestArmature() const { return newBestArmature_; }

private:
    void buildNormalNode(int bestScore);
    void playNewBest();
    void addTrophy();
    // False for a repeated press of a button that leaves the form open (see kRepressSeconds).
    bool takeRepeatablePress(const std::string& key);

    engine::ArmatureFileHold animationFile_;
    int targetScore_ = 0;
    int shownScore_ = 0;
    AnswerLatch answer_;
    // Children, owned by the scene graph.
    engine::Label* curScoreLabel_ = nullptr;
    engine::Node* normalNode_ = nullptr;
    engine::Armature* newBestArmature_ = nullptr;
};

} // namespace velmora
