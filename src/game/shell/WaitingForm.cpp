#include "shell/WaitingForm.h"

#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/draw/Sprite.h"

namespace velmora {

namespace {

// Only a rewarded video's wait has an outcome to announce.
bool hasOutcome(WaitingType type) {
    return type == WAIT_REVIVE || type == WAIT_VIDEO_BOMB || type == WAIT_NO_REWARD;
}

// The outcome messages follow the waiting types in the same order.
constexpr int kOutcomeOffset = int{MSG_WAIT_REVIVE} - int{WAIT_REVIVE};

} // namespace

engine::RefPtr<WaitingForm> WaitingForm::create(float delay, WaitingType type) {
    return engine::createInitialised<WaitingForm>(delay, type);
}

bool WaitingForm::init(float delay, WaitingType type) {
    if (!BaseForm::init()) {
        return false;
    }
    setFormID(FORM_WAITING);
    waitingType_ = type;
    addSpinner();
    scheduleOnce([this](float elapsed) { autoClose(elapsed); }, delay, kTimerKey);
    return true;
}

void WaitingForm::addSpinner() {
    engine::RefPtr<engine::Sprite> spinner = engine::Sprite::createWithFile(kSpinnerFile);
    if (!spinner) {
        return;
    }
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, kSpinDegrees)));
    addChild(spinner);
}

void WaitingForm::autoClose(float) {
    const WaitingType type = waitingType_;
    // Named, so that a form opened over this one in the meantime stays open.
    MessageDispatcher::getInstance()->dispatch(MSG_CLOSE_FORM, static_cast<BaseForm*>(this));
    if (hasOutcome(type)) {
        MessageDispatcher::getInstance()->dispatch(type + kOutcomeOffset);
    }
}

} // namespace velmora
