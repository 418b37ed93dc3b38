/*
 * Runs the per-frame steps and timers of nodes. An update goes through updates_ first and timers_
 * second, skipping entries that are cancelled or whose owner is not live yet. Two maps lead from
 * an owner to its entries and must agree with those tables. Cancelling only marks an entry;
 * compact removes it later, once no pass is under way. Owners are raw pointers read during a pass,
 * so a node's entries have to be cancelled before it is destroyed.
 */
#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// Packed without holes: a removed node's timer is freed through the allocator's small-block path,
// and the flag a compaction reads shares the first cache line with the owner.
struct Scheduler::Timer {
    Node* owner = nullptr;
    bool cancelled = false;
    bool delayPending = false;
    unsigned repeat = 0;
    unsigned fired = 0;
    std::string key;
    TimerCallback callback;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    std::uint64_t addedFrame = 0;
};

namespace {

// Negative, NaN and infinite times count as 0: an interval of 0 fires every frame, a delay of 0
// means no delay stage.
double nonNegative(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

} // namespace

Scheduler::Scheduler(const FrameClock& clock) : clock_(clock) {}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::schedule(Node* owner, TimerCallback callback, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    if (!owner || !callback) {
        return;
    }
    // An owner has at most one timer per key; the new one starts counting from zero.
    TimerCallback replaced = detachTimer(owner, key);
    auto timer = std::make_unique<Timer>();
    timer->owner = owner;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = nonNegative(interval);
    timer->delay = nonNegative(delay);
    timer->repeat = repeat;
    timer->delayPending = timer->delay > 0;
    timer->addedFrame = clock_.frame();
    timersPerOwner_[owner].push_back(timer.get());
    ++timerCount_;
    timers_.push_back(std::move(timer));
    // `replaced` (and whatever its callback captured) goes only now that the tables are consistent.
}

TimerCallback Scheduler::detachTimer(const Node* owner, const std::string& key) {
    const auto owned = timersPerOwner_.find(owner);
    if (owned == timersPerOwner_.end()) {
        return nullptr;
    }
    std::vector<Timer*>& timers = owned->second;
    const auto found =
        std::find_if(timers.begin(), timers.end(), [&](const Timer* t) { return t->key == key; });
    if (found == timers.end()) {
        return nullptr;
    }
    Timer* timer = *found;
    timers.erase(found);
    if (timers.empty()) {
        timersPerOwner_.erase(owned);
    }
    TimerCallback callback = cancel(*timer);
    compactIfMostlyCancelled();
    return callback;
}

// Hands the callback to the caller, who destroys it after the tables are in order. During a pass
// it stays in the timer, because it may be the very function that is running; compact drops it
// later.
TimerCallback Scheduler::cancel(Timer& timer) {
    timer.cancelled = true;
    ++cancelledTimers_;
    --timerCount_;
    if (iterating_ > 0) {
        return nullptr;
    }
    return std::exchange(timer.callback, nullptr);
}

void Scheduler::unschedule(const Node* owner, const std::string& key) {
    TimerCallback detached = detachTimer(owner, key);
}

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
    const auto owned = timersPerOwner_.find(owner);
    return owned != timersPerOwner_.end() && std::any_of(owned->second.begin(), owned->second.end(),
                                                         [&](const Timer* t) { return t->key == key; });
}

void Scheduler::unscheduleAllTimers(const Node* owner) {
    const auto owned = timersPerOwner_.find(owner);
    if (owned == timersPerOwner_.end()) {
        return;
    }
    const std::vector<Timer*> timers = std::move(owned->second);
    // The owner's entry goes before any callback is destroyed, as that can end nodes which call
    // back into this scheduler.
    timersPerOwner_.erase(owned);
    std::vector<TimerCallback> detached;
    detached.reserve(timers.size());
    for (Timer* timer : timers) {
        detached.push_back(cancel(*timer));
    }
    compactIfMostlyCancelled();
}

void Scheduler::scheduleUpdate(Node* owner) {
    if (!owner || !updateOwners_.emplace(owner, updates_.size()).second) {
        return;
    }
    updates_.push_back({owner, clock_.frame()});
}

void Scheduler::unscheduleUpdate(const Node* owner) {
    const auto found = updateOwners_.find(owner);
    if (found == updateOwners_.end()) {
        return;
    }
    // The slot is emptied, not erased, so the indices stored for other owners and that of a
    // running pass stay right.
    updates_[found->second].owner = nullptr;
    updateOwners_.erase(found);
    ++cancelledUpdates_;
    compactIfMostlyCancelled();
}

bool Scheduler::isUpdateScheduled(const Node* owner) const {
    return updateOwners_.count(owner) != 0;
}

void Scheduler::unscheduleAll(const Node* owner) {
    unscheduleUpdate(owner);
    unscheduleAllTimers(owner);
}

void Scheduler::clear() {
    updateOwners_.clear();
    timersPerOwner_.clear();
    timerCount_ = 0;
    // A pass is still walking these tables, so entries are only marked here; the compact at the
    // end of the outermost update removes them.
    if (iterating_ > 0) {
        for (auto& entry : updates_) {
            entry.owner = nullptr;
        }
        for (auto& timer : timers_) {
            timer->cancelled = true;
        }
        return;
    }
    updates_.clear();
    cancelledUpdates_ = 0;
    cancelledTimers_ = 0;
    std::vector<std::unique_ptr<Timer>> dropped = std::move(timers_);
    timers_.clear();
}

std::size_t Scheduler::timerCount() const {
    return timerCount_;
}

// An entry added in frame 10 is first live in frame 11, and the same wait applies after its owner
// enters the tree.
bool Scheduler::isLive(const Node* owner, std::uint64_t addedFrame) const {
    const std::uint64_t now = clock_.frame();
    return addedFrame < now && owner->isRunning() && owner->getEnteredFrame() < now;
}

void Scheduler::update(float dt) {
    ++iterating_;
    runUpdates(dt);
    runTimers(dt);
    --iterating_;
    if (iterating_ == 0) {
        compact();
    }
}

void Scheduler::runUpdates(float dt) {
    // Entries added during this pass are not live yet, so the pass stops at the current end.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* owner = updates_[i].owner;
        if (owner && isLive(owner, updates_[i].addedFrame)) {
            RefPtr<Node> keepAlive(owner);
            owner->update(dt);
        }
    }
}

void Scheduler::runTimers(float dt) {
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference survives a callback that adds timers: the vector may move its pointers but
        // not the Timer itself, and nothing is compacted during a pass.
        Timer& timer = *timers_[i];
        if (!timer.cancelled && isLive(timer.owner, timer.addedFrame)) {
            RefPtr<Node> keepAlive(timer.owner);
            fireTimer(timer, dt);
        }
    }
}

void Scheduler::fireTimer(Timer& timer, float dt) {
    // Returns whether the timer may fire again in this frame.
    auto trigger = [this, &timer](double elapsed) {
        ++timer.fired;
        // With repeat 2 the third call is the last, as fired is 3 by then.
        const bool last = timer.repeat != kRepeatForever && timer.fired > timer.repeat;
        if (last) {
            // Cancelled before the call, so that the callback can schedule the same key again
            // without losing the new timer afterwards.
            unschedule(timer.owner, timer.key);
        }
        timer.callback(static_cast<float>(elapsed));
        return !timer.cancelled && timer.owner->isRunning();
    };

    timer.elapsed += dt;
    if (timer.delayPending) {
        if (timer.elapsed + kTimeEpsilon < timer.delay) {
            return;
        }
        timer.delayPending = false;
        const double elapsed = timer.elapsed;
        // Time beyond the delay counts towards the next interval: with delay 1, interval 0.5 and a
        // step of 1.25, the callback gets 1.25 and 0.25 is carried over.
        timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
        if (!trigger(elapsed) || timer.interval <= 0) {
            return;
        }
    } else if (timer.interval <= 0) {
        const double elapsed = timer.elapsed;
        timer.elapsed = 0;
        trigger(elapsed);
        return;
    }
    // Catch up when the interval is shorter than the frame.
    while (timer.elapsed + kTimeEpsilon >= timer.interval) {
        // From zero, interval 0.25 and a step of 0.6 fire twice, passing 0.25 each time, and leave
        // 0.1.
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        if (!trigger(timer.interval)) {
            return;
        }
    }
}

void Scheduler::compactIfMostlyCancelled() {
    // More than half of a table plus 16 must be cancelled, so 67 of 100; a table with fewer than
    // 33 entries cannot reach the limit.
    if (iterating_ == 0 &&
        (cancelledUpdates_ > updates_.size() / 2 + 16 || cancelledTimers_ > timers_.size() / 2 + 16)) {
        compact();
    }
}

void Scheduler::compact() {
    if (std::erase_if(updates_, [](const UpdateEntry& e) { return e.owner == nullptr; }) > 0) {
        // Squeezing out empty slots shifts the later ones, so the stored indices are written anew.
        for (std::size_t i = 0; i < updates_.size(); ++i) {
            updateOwners_[updates_[i].owner] = i;
        }
    }
    cancelledUpdates_ = 0;
    cancelledTimers_ = 0;
    // In place and in order: a temporary copy of a large table costs more than the compaction itself.
    // Callbacks still held by cancelled timers (cancelled during a pass) may own nodes whose end calls
    // back here, so they go last, once the table is consistent.
    std::vector<TimerCallback> dropped;
    std::size_t kept = 0;
    for (std::unique_ptr<Timer>& timer : timers_) {
        if (!timer->cancelled) {
            // Swapping moves cancelled timers towards the tail, where resize destroys them, while
            // the kept ones hold their order.
            std::swap(timers_[kept++], timer);
        } else if (timer->callback) {
            dropped.push_back(std::exchange(timer->callback, nullptr));
        }
    }
    timers_.resize(kept);
}

} // namespace engine
