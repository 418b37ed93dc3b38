#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"

namespace velmora {

// Jiggles its target around the place it stood when the action started, harder as time goes on,
// collapsing to nothing over the last tenth, and puts it back exactly there when it ends or is
// stopped. The last tenth wears the strengths down in place, so an instance serves one run.
class Shake : public engine::IntervalAction {
public:
    // Null when the duration is unusable (negative or not finite).
    static engine::RefPtr<Shake> create(float duration, float strength);
    static engine::RefPtr<Shake> createWithStrength(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;

    float getStrengthX() const { return strengthX_; }
    float getStrengthY() const { return strengthY_; }

private:
    engine::Vec2 startPos_;
    float strengthX_ = 0;
    float strengthY_ = 0;
};

} // namespace velmora
