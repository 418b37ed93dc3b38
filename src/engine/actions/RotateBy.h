#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// Turns the target by `degrees` (positive clockwise) from its rotation at the start.
class RotateBy : public IntervalAction {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0;
    float degrees_ = 0;
};

} // namespace engine
