#pragma once

namespace velmora {

// Lets a form answer once. A form that has answered (replay, home, watch, give up) is on its way
// out, but stays on screen until the scene removes it or its fade ends: a second tap or the back key
// meanwhile must not send the answer again.
class AnswerLatch {
public:
    // True the first time only.
    bool take() {
        const bool first = !answered_;
        answered_ = true;
        return first;
    }
    bool hasAnswered() const { return answered_; }

private:
    bool answered_ = false;
};

} // namespace velmora
