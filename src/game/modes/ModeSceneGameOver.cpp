// The end of a game in every mode: the revive offer paid for by a rewarded video, the rating prompt,
// the game-over form with its interstitial, the forms' messages and the back key while the game is
// lost.

#include "core/MessageType.h"
#include "core/PlaceBoard.h"
#include "core/TouchBoard.h"
#include "forms/RateFlowForms.h"
#include "forms/ReviveForm.h"
#include "forms/SettlementForm.h"
#include "modes/ModeScene.h"
#include "modes/TopBoard.h"
#include "shell/JniUtils.h"
#include "shell/SoundEffect.h"
#include "shell/UserData.h"
#include "shell/WaitingForm.h"

namespace velmora {

void ModeScene::onGameOver(float) {
    if (reviveCount_ < kMaxRevives && JniUtils::isVideoAdLoaded()) {
        ++reviveCount_;
        awaitVideo(WAIT_REVIVE);
        openForm(ReviveForm::create().get(), FORM_OPEN_SCALE, kDefaultMaskOpacity);
    } else if (UserData::getInstance()->needShowRate(topBoard_->getBestScore(), topBoard_->getCurScore())) {
        openRateForm(*this, true);
    } else {
        openSettlementForm();
        if (JniUtils::isInterstitialAdLoaded()) {
            JniUtils::showInterstitialAd();
        }
    }
    enableScene();
}

void ModeScene::openSettlementForm() {
    openForm(SettlementForm::create(topBoard_->getBestScore(), topBoard_->getCurScore()).get(),
             FORM_OPEN_NONE, kDefaultMaskOpacity);
}

bool ModeScene::handleEndOfGameMessage(const Telegram& telegram) {
    switch (telegram.type) {
    case MSG_RATE_FLOW_CLOSED:
        // Only a flow that began in place of the game-over form ends with this.
        if (isGameOver_) {
            openSettlementForm();
        }
        return true;
    case MSG_WAIT_REVIVE:
        if (takeAwaitedVideo(WAIT_REVIVE)) {
            reviveGame();
        }
        return true;
    case MSG_WAIT_NO_REWARD:
    case MSG_REVIVE_FORM_DONE:
        if (takeAwaitedVideo(WAIT_REVIVE)) {
            giveUpRevives();
        }
        return true;
    case MSG_SHOW_SETTLEMENT:
        openSettlementForm();
        enableScene();
        return true;
    case MSG_VIDEO_REWARD:
        onVideoAnswer(true);
        return true;
    case MSG_VIDEO_REWARD_CANCELLED:
        onVideoAnswer(false);
        return true;
    case MSG_OPEN_RATE:
        openRateForm(*this, false);
        return true;
    default:
        return openNextRateFlowForm(*this, telegram);
    }
}

bool ModeScene::takeAwaitedVideo(WaitingType type) {
    if (awaitedVideo_ != type) {
        return false;
    }
    awaitedVideo_ = WAIT_NONE;
    return true;
}

void ModeScene::onVideoAnswer(bool rewarded) {
    const WaitingType type = UserData::getInstance()->getCurWaitingType();
    if (type == WAIT_NONE || type != awaitedVideo_ || getLastForm()) {
        return;
    }
    if (rewarded) {
        openForm(WaitingForm::create(kVideoWaitSeconds, type).get(), FORM_OPEN_NONE, kDefaultMaskOpacity);
    } else if (type == WAIT_REVIVE) {
        // The waiting form's outcome (no reward) is still awaited as the revive's.
        openForm(WaitingForm::create(kVideoWaitSeconds, WAIT_NO_REWARD).get(), FORM_OPEN_NONE,
                 kDefaultMaskOpacity);
    } else {
        awaitedVideo_ = WAIT_NONE;
    }
}

void ModeScene::reviveGame() {
    playSoundEffect(kReviveSound);
    placeBoard_->setBlocksGray(false);
    touchBoard_->revive();
    isGameOver_ = false;
}

void ModeScene::giveUpRevives() {
    reviveCount_ = kMaxRevives;
    onGameOver(0);
}

void ModeScene::closeOfferedForm() {
    // The five forms of a lost game close as their close buttons do; the waiting form stays.
    if (BaseForm* top = getLastForm()) {
        top->onClose();
    }
}

} // namespace velmora
