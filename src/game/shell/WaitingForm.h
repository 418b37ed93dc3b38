#pragma once

#include "engine/base/RefPtr.h"
#include "shell/BaseForm.h"
#include "shell/WaitingType.h"

namespace velmora {

// A spinner that blocks the scene for a fixed time and then closes itself, announcing what it waited
// for as the message numbered type + 15 (revive, video bomb, no reward; nothing for the others).
// Removed before its time, it posts nothing.
class WaitingForm : public BaseForm {
public:
    static constexpr const char* kSpinnerFile = "Textures/Loading/game_loading_circle.png";
    static constexpr const char* kTimerKey = "autoClose";
    // Half a turn every half second.
    static constexpr float kSpinSeconds = 0.5f;
    static constexpr float kSpinDegrees = 180;

    // Null if the form cannot be built. The caller opens it with BaseScene::openForm.
    static engine::RefPtr<WaitingForm> create(float delay, WaitingType type);

    using BaseForm::init;
    virtual bool init(float delay, WaitingType type);

    // The timer's end: closes this form (not whichever form is on top by then) and announces the
    // outcome.
    void autoClose(float elapsed);

    WaitingType getWaitingType() const { return waitingType_; }

private:
    void addSpinner();

    WaitingType waitingType_ = WAIT_NONE;
};

} // namespace velmora
