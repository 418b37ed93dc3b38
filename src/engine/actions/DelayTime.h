#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// Does nothing for its duration (a wait inside a sequence).
class DelayTime : public IntervalAction {
public:
    static RefPtr<DelayTime> create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    void update(float) override {}
};

} // namespace engine
