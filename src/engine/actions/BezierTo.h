#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/Math.h"

namespace engine {

// Moves the target along the cubic Bézier curve from its start position through the two control
// points to `end` (all in the parent's space).
class BezierTo : public IntervalAction {
public:
    static RefPtr<BezierTo> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    bool init(float duration, Vec2 control1, Vec2 control2, Vec2 end);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_;
    Vec2 control1_;
    Vec2 control2_;
    Vec2 end_;
};

} // namespace engine
