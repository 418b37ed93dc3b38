#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// Restarts the inner action each time it ends, carrying the leftover time into the next round. An
// inner action of no duration runs once per frame.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(const RefPtr<IntervalAction>& inner);
    bool init(const RefPtr<IntervalAction>& inner);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

    IntervalAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<IntervalAction> inner_;
};

} // namespace engine
