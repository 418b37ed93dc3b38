/*
 * Plays its children on one time line: init lays out their start times, and update turns t back
 * into seconds and walks forward from the current child. A child is started, updated and stopped
 * in that order, and current_ only moves ahead until the next startWithTarget.
 */
#include "engine/actions/Sequence.h"

#include "engine/scene/FrameClock.h"

#include <algorithm>

namespace engine {

RefPtr<Sequence> Sequence::createWithList(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return createInitialised<Sequence>(std::move(actions));
}

bool Sequence::init(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    actions_ = std::move(actions);
    float total = 0;
    for (const auto& action : actions_) {
        // Each child starts at the sum of the durations before it: 1, 0 and 2 give starts 0, 1 and
        // 1 and a total of 3.
        startTimes_.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    Node* const target = target_;
    const bool final = t >= 1.0f;
    const double now = static_cast<double>(t) * getDuration();
    // Any step may stop this sequence (a callback that stops the node's actions or removes the node):
    // target_ then becomes null and nothing more is done.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction& action = *actions_[current_];
        const double start = startTimes_[current_];
        const double duration = action.getDuration();
        if (!final && now + kTimeEpsilon < start) {
            return;
        }
        if (!currentStarted_) {
            currentStarted_ = true;
            action.startWithTarget(target);
        }
        // A child of zero duration that gets this far has ended already, so the division is not
        // reached for it.
        const bool ends = final || now + kTimeEpsilon >= start + duration;
        action.update(ends ? 1.0f : static_cast<float>((now - start) / duration));
        if (!ends || !target_) {
            return;
        }
        action.stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    // Only a child that was started and still has a target needs stopping; earlier ones were
    // stopped as they ended.
    if (current_ < actions_.size() && currentStarted_ && actions_[current_]->getTarget()) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    IntervalAction::stop();
}

} // namespace engine
