#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/Math.h"

namespace engine {

// Moves the target by `delta` from where it stands at the start.
class MoveBy : public IntervalAction {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_;
    Vec2 delta_;
};

} // namespace engine
