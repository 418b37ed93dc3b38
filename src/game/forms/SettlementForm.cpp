/*
 * Builds the game-over form and runs its score count-up. init builds the regular content first,
 * then either shows it at once with a trophy or hides it behind the new-record animation, whose
 * reveal event shows it later. Both paths meet in showNormalNode, which pops the content in and
 * schedules update; update raises the shown score frame by frame and unschedules itself at the
 * target. Replay and close share one latch, so only the first of them is answered, while the
 * leaderboard and rate buttons can be pressed again after a pause.
 */
#include "forms/SettlementForm.h"

#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/actions/Ease.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/platform/Audio.h"
#include "forms/FormParts.h"
#include "shell/JniUtils.h"
#include "shell/SoundEffect.h"

#include <cmath>

namespace velmora {

namespace {

constexpr const char* kBestFont = "Fonts/font_best_score.fnt";
constexpr const char* kCurrentFont = "Fonts/font_cur_score.fnt";
constexpr float kScoreFontSize = 22;
constexpr engine::Vec2 kIconOnButton{111, 82};
constexpr float kGlowTurnSeconds = 0.8f;
constexpr float kGlowTurnDegrees = 90;
constexpr const char* kRankPressKey = "rankPress";
constexpr const char* kRatePressKey = "ratePress";

void post(int type) {
    MessageDispatcher::getInstance()->dispatch(type);
}

// A button with an icon standing on it.
void addIconButton(engine::Node& parent, const char* frame, const char* icon, engine::Vec2 position,
                   SimpleButton::Callback callback) {
    if (SimpleButton* button = addFormButton(parent, frame, position, std::move(callback))) {
        addFormSprite(*button, icon, kIconOnButton);
    }
}

} // namespace

SettlementForm::SettlementForm() : animationFile_(kAnimationFile) {}

engine::RefPtr<SettlementForm> SettlementForm::create(int bestScore, int curScore) {
    return engine::createInitialised<SettlementForm>(bestScore, curScore);
}

bool SettlementForm::init(int bestScore, int curScore) {
    if (!BaseForm::init()) {
        return false;
    }
    targetScore_ = curScore;
    setFormID(FORM_SETTLEMENT);
    shownScore_ = 0;
    // Has to come before the branch below: addTrophy adds its sprites to normalNode_ without
    // checking it for null.
    buildNormalNode(bestScore);
    // A tie is no new record: with a best of 1200, a score of 1200 gets the trophy and 1201 the
    // animation.
    if (curScore > bestScore) {
        playNewBest();
    } else {
        addTrophy();
        showNormalNode();
    }
    return true;
}

void SettlementForm::buildNormalNode(int bestScore) {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    normalNode_ = node.get();
    addChild(node);

    engine::Node& content = *normalNode_;
    addFormPanel(content, "game_title_gameover.png");
    addFormSprite(content, "game_text_best.png", {-150, 95});
    addFormLabel(content, kBestFont, std::to_string(bestScore), {-150, 55}, kScoreFontSize);
    addFormSprite(content, "game_text_score.png", {150, 95});
    // Starts at "0" to match shownScore_. The pointer is kept for update() and is null when the
    // font is missing.
    curScoreLabel_ = addFormLabel(content, kCurrentFont, "0", {150, 55}, kScoreFontSize);
    addIconButton(content, "common_btn_purple_short.png", "game_icon_rank.png", {-130, -126},
                  [this](engine::Node* sender) { onBtnRank(sender); });
    addIconButton(content, "common_btn_purple_short.png", "game_icon_rate.png", {116, -126},
                  [this](engine::Node* sender) { onBtnRate(sender); });
    addFormButton(content, "game_btn_replay.png", {-10, -258},
                  [this](engine::Node* sender) { onBtnReplay(sender); });
    addFormButton(content, "common_btn_close.png", {256, 342},
                  [this](engine::Node* sender) { onBtnClose(sender); });
}

void SettlementForm::playNewBest() {
    hideNormalNode();
    engine::RefPtr<engine::Armature> armature = engine::Armature::create(kArmatureName);
    if (armature) {
        newBestArmature_ = armature.get();
        // Both callbacks are set before play(), so that no event of the intro can be missed.
        armature->setMovementEventCallback(
            [this](engine::Armature* sender, engine::MovementEventType type, const std::string& movement) {
                movementCallback(sender, type, movement);
            });
        armature->setFrameEventCallback([this](engine::Armature* sender, const std::string& event,
                                               const std::string& movement,
                                               int frame) { onFrameEvent(sender, event, movement, frame); });
        armature->play(kIntroMovement);
        addChild(armature);
    }
    playSoundEffect(kNewRecordSound);
    if (!armature) {
        // Without the animation nothing would ever reveal the scores and buttons.
        showNormalNode();
    }
}

void SettlementForm::addTrophy() {
    // Added before the trophy so that it is drawn behind it. A quarter turn each 0.8 seconds makes
    // a full turn in 3.2.
    if (engine::Sprite* glow = addFormSprite(*normalNode_, "newbest_g.png", {0, 80})) {
        glow->setScale(0.65f);
        glow->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kGlowTurnSeconds, kGlowTurnDegrees)));
    }
    if (engine::Sprite* trophy = addFormSprite(*normalNode_, "newbest_jiangbei.png", {0, 78})) {
        trophy->setScale(0.35f);
    }
}

void SettlementForm::showNormalNode() {
    if (!normalNode_) {
        return;
    }
    normalNode_->setVisible(true);
    // The content grows from 0.85 to full size, and the back-out ease carries it slightly past 1
    // before it settles.
    normalNode_->setScale(kPopInStartScale);
    normalNode_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopInSeconds, 1.0f)));
    playSoundEffect(kCountUpSound);
    // The count starts here and not in init, so that it does not run unseen while the new-record
    // animation still hides the label.
    scheduleUpdate();
}

void SettlementForm::hideNormalNode() {
    if (normalNode_) {
        normalNode_->setVisible(false);
    }
}

void SettlementForm::movementCallback(engine::Armature* armature, engine::MovementEventType type,
                                      const std::string& movementName) {
    // Only the intro's completion counts, so an event from the idle movement does not start that
    // movement over.
    if (armature && type == engine::MovementEventType::Complete && movementName == kIntroMovement) {
        armature->play(kIdleMovement);
    }
}

void SettlementForm::onFrameEvent(engine::Armature*, const std::string& eventName, const std::string&, int) {
    if (eventName == kRevealEvent) {
        showNormalNode();
    }
}

void SettlementForm::update(float) {
    // The end is handled one update after the last step, so the final score is already set when
    // the sound stops. A final score of 0 ends here on the first update.
    if (shownScore_ >= targetScore_) {
        engine::Audio::getInstance().stopAll();
        unscheduleUpdate();
        return;
    }
    // For a final score of 1234 the step is ceil(24.68) = 25: 49 steps reach 1225 and the 50th,
    // with only 9 left, lands on 1234. A score of 30 has a step of 1 and takes 30 frames.
    const int step = static_cast<int>(std::ceil(static_cast<float>(targetScore_) / kCountUpFrames));
    // Comparing the step with what is left, instead of adding first, keeps the sum from passing
    // the target or overflowing.
    shownScore_ = step >= targetScore_ - shownScore_ ? targetScore_ : shownScore_ + step;
    if (curScoreLabel_) {
        curScoreLabel_->setString(std::to_string(shownScore_));
    }
}

// The empty callback scheduled here is itself the lock: the key stays scheduled until it fires.
// Each button has its own key, so a press of one does not block the other. Once replay or close
// has taken the latch, neither is answered.
bool SettlementForm::takeRepeatablePress(const std::string& key) {
    if (answer_.hasAnswered() || isScheduled(key)) {
        return false;
    }
    scheduleOnce([](float) {}, kRepressSeconds, key);
    return true;
}

void SettlementForm::onBtnRank(engine::Node*) {
    if (takeRepeatablePress(kRankPressKey)) {
        JniUtils::showLeaderboard();
    }
}

void SettlementForm::onBtnRate(engine::Node*) {
    if (takeRepeatablePress(kRatePressKey)) {
        post(MSG_OPEN_RATE);
    }
}

void SettlementForm::onBtnReplay(engine::Node*) {
    if (!answer_.take()) {
        return;
    }
    // Closing may release this form.
    const engine::RefPtr<SettlementForm> keepAlive(this);
    post(MSG_CLOSE_FORM);
    post(MSG_REPLAY_FROM_SETTLEMENT);
}

void SettlementForm::onBtnClose(engine::Node*) {
    // Unlike replay, this posts no close message; it only asks to go home.
    if (answer_.take()) {
        post(MSG_GO_HOME);
    }
}

void SettlementForm::onClose() {
    // Shares the close button's latch, so a close after replay does nothing. The handler ignores
    // its sender, so null will do.
    onBtnClose(nullptr);
}

} // namespace velmora
