#pragma once

#include "engine/actions/IntervalAction.h"

#include <vector>

namespace engine {

// Runs actions at the same time; it lasts as long as the longest. Shorter ones end at their own
// duration. Null entries are skipped.
class Spawn : public IntervalAction {
public:
    template <typename... Actions>
    static RefPtr<Spawn> create(Actions&&... actions) {
        return createWithList({RefPtr<FiniteTimeAction>(std::forward<Actions>(actions))...});
    }
    static RefPtr<Spawn> createWithList(std::vector<RefPtr<FiniteTimeAction>> actions);
    bool init(std::vector<RefPtr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

} // namespace engine
