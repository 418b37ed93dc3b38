#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Base of actions that last a duration. Each frame adds dt to the elapsed time and calls update with
// elapsed / duration; in the frame where the elapsed time reaches the duration (within a small
// tolerance) update gets exactly 1 and the action is done.
// Subclasses override startWithTarget (calling the base first), update and, when needed, stop.
class IntervalAction : public FiniteTimeAction {
public:
    // False for a negative or non-finite duration.
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    IntervalAction() = default;

private:
    double elapsed_ = 0;
    bool done_ = false;
};

} // namespace engine
