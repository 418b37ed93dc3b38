/*
 * Starts all its children together and gives each its own share of the group's time in update. The
 * finished_ flags, one per child, keep a child that ended early from being updated or stopped
 * again, and stop ends those still running.
 */
#include "engine/actions/Spawn.h"

#include "engine/scene/FrameClock.h"

#include <algorithm>

namespace engine {

RefPtr<Spawn> Spawn::createWithList(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return createInitialised<Spawn>(std::move(actions));
}

bool Spawn::init(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    actions_ = std::move(actions);
    finished_.assign(actions_.size(), false);
    float longest = 0;
    for (const auto& action : actions_) {
        longest = std::max(longest, action->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Cleared on each start so that a group run again, for instance by RepeatForever, updates all
    // its children anew.
    finished_.assign(actions_.size(), false);
    for (const auto& action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    const double total = getDuration();
    const double now = static_cast<double>(t) * total;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction& action = *actions_[i];
        const double duration = action.getDuration();
        // The longest ones follow t as it is, so an easing curve that overshoots passes through; they
        // end with the group (stop). Shorter ones end at their own duration.
        if (duration >= total) {
            action.update(t);
            continue;
        }
        // In a group of 2 seconds a child of 1 second gets 0.5 at t = 0.25; at t = 0.75 the time
        // is 1.5, so it gets 1 and is stopped.
        const bool ends = t >= 1.0f || now + kTimeEpsilon >= duration;
        action.update(ends ? 1.0f : static_cast<float>(now / duration));
        // If the update stopped the whole group, stop has already dealt with this child.
        if (ends && target_) {
            finished_[i] = true;
            action.stop();
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i] && actions_[i]->getTarget()) {
            // Marked before the call, so that a nested stop of this group passes over the child.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    IntervalAction::stop();
}

} // namespace engine
