#pragma once

#include "engine/scene/FrameClock.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

using TimerCallback = std::function<void(float elapsed)>;
inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

// Per-frame steps and timers of nodes, keyed per node. An entry advances only in frames after the one
// in which it was scheduled and after the one in which its node entered the running tree, and only
// while the node runs. Callbacks may schedule, unschedule, add and remove nodes (their own owner
// included): the owner is kept alive during its call and removed entries are skipped.
class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Scheduling the same (owner, key) again replaces the earlier timer.
    void schedule(Node* owner, TimerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(Node* owner, TimerCallback callback, float delay, const std::string& key) {
        schedule(owner, std::move(callback), 0, 0, delay, key);
    }
    void unschedule(const Node* owner, const std::string& key);
    bool isScheduled(const Node* owner, const std::string& key) const;
    void unscheduleAllTimers(const Node* owner);

    void scheduleUpdate(Node* owner);
    void unscheduleUpdate(const Node* owner);
    bool isUpdateScheduled(const Node* owner) const;

    // Timers and per-frame step of the owner.
    void unscheduleAll(const Node* owner);
    // Drops everything (callbacks destroyed after the tables are emptied).
    void clear();

    // Per-frame steps in the order they were scheduled, then timers in the order they were scheduled.
    void update(float dt);

    std::size_t timerCount() const;

private:
    struct Timer;
    struct UpdateEntry {
        Node* owner = nullptr;
        std::uint64_t addedFrame = 0;
    };
    bool isLive(const Node* owner, std::uint64_t addedFrame) const;
    void runUpdates(float dt);
    void runTimers(float dt);
    void fireTimer(Timer& timer, float dt);
    // Cancels the timer; its callback is handed back to be destroyed once the tables are consistent
    // (kept, empty, when a pass is under way: it may be the one running).
    TimerCallback detachTimer(const Node* owner, const std::string& key);
    // Marks a timer already taken out of its owner's list cancelled; hands back its callback as above.
    TimerCallback cancel(Timer& timer);
    void compactIfMostlyCancelled();
    void compact();

    const FrameClock& clock_;
    int iterating_ = 0;
    std::vector<std::unique_ptr<Timer>> timers_;
    // A node has a few timers: its keys are found in its own list.
    std::unordered_map<const Node*, std::vector<Timer*>> timersPerOwner_;
    std::size_t timerCount_ = 0;
    // Cancelled timers and per-frame steps stay in place until the next compaction, so that removing
    // many nodes costs a constant time each.
    std::size_t cancelledTimers_ = 0;
    std::vector<UpdateEntry> updates_;
    std::size_t cancelledUpdates_ = 0;
    // Owner -> its entry in updates_.
    std::unordered_map<const Node*, std::size_t> updateOwners_;
};

} // namespace engine
