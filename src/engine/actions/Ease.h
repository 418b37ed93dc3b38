#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// Drives an inner action with a reshaped time curve. The curve maps 0 to 0 and 1 to exactly 1.
class ActionEase : public IntervalAction {
public:
    bool init(const RefPtr<IntervalAction>& inner);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    IntervalAction* getInnerAction() const { return inner_.get(); }

protected:
    virtual float ease(float t) const = 0;

private:
    RefPtr<IntervalAction> inner_;
};

// Overshoots slightly past the end, then settles (overshoot 1.70158).
class EaseBackOut : public ActionEase {
public:
    static RefPtr<EaseBackOut> create(const RefPtr<IntervalAction>& inner);
    static float curve(float t);

protected:
    float ease(float t) const override { return curve(t); }
};

// Starts slowly and speeds up: 1 − cos(t·π/2).
class EaseSineIn : public ActionEase {
public:
    static RefPtr<EaseSineIn> create(const RefPtr<IntervalAction>& inner);
    static float curve(float t);

protected:
    float ease(float t) const override { return curve(t); }
};

} // namespace engine
