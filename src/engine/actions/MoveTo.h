#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/Math.h"

namespace engine {

// Moves the target in a straight line from where it stands at the start to `position`.
class MoveTo : public IntervalAction {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    bool init(float duration, Vec2 position);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_;
    Vec2 end_;
};

} // namespace engine
