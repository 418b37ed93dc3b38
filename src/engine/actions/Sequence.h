#pragma once

#include "engine/actions/IntervalAction.h"

#include <vector>

namespace engine {

// Runs actions one after the other; each starts (startWithTarget) when the one before has ended. When a
// frame crosses several of them, each earlier one still gets its final t = 1 before the next starts.
// Null entries are skipped.
class Sequence : public IntervalAction {
public:
    template <typename... Actions>
    static RefPtr<Sequence> create(Actions&&... actions) {
        return createWithList({RefPtr<FiniteTimeAction>(std::forward<Actions>(actions))...});
    }
    static RefPtr<Sequence> createWithList(std::vector<RefPtr<FiniteTimeAction>> actions);
    bool init(std::vector<RefPtr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> startTimes_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
