#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct Scheduler::Timer {
    Node* owner = nullptr;
    std::string key;
    TimerCallback callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;
    unsigned fired = 0;
    bool delayPending = false;
    double elapsed = 0;
    std::uint64_t addedFrame = 0;
    bool cancelled = false;
};

namespace {

double nonNegative(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

} // namespace

std::size_t Scheduler::TimerKeyHash::operator()(const TimerKey& k) const {
    return std::hash<const void*>()(k.owner) ^ (std::hash<std::string>()(k.key) * 31u);
}

Scheduler::Scheduler(const FrameClock& clock) : clock_(clock) {}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::schedule(Node* owner, TimerCallback callback, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    if (!owner || !callback) {
        return;
    }
    std::unique_ptr<Timer> replaced = detachTimer({owner, key});
    auto timer = std::make_unique<Timer>();
    timer->owner = owner;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = nonNegative(interval);
    timer->delay = nonNegative(delay);
    timer->repeat = repeat;
    timer->delayPending = timer->delay > 0;
    timer->addedFrame = clock_.frame();
    timerIndex_[{owner, key}] = timer.get();
    ++timersPerOwner_[owner];
    timers_.push_back(std::move(timer));
    // `replaced` (and whatever its callback captured) goes only now that the tables are consistent.
}

std::unique_ptr<Scheduler::Timer> Scheduler::detachTimer(const TimerKey& key) {
    auto found = timerIndex_.find(key);
    if (found == timerIndex_.end()) {
        return nullptr;
    }
    Timer* timer = found->second;
    timerIndex_.erase(found);
    timer->cancelled = true;
    if (auto count = timersPerOwner_.find(timer->owner);
        count != timersPerOwner_.end() && --count->second == 0) {
        timersPerOwner_.erase(count);
    }
    if (iterating_ > 0) {
        return nullptr;
    }
    auto slot =
        std::find_if(timers_.begin(), timers_.end(), [timer](const auto& t) { return t.get() == timer; });
    std::unique_ptr<Timer> detached = std::move(*slot);
    timers_.erase(slot);
    return detached;
}

void Scheduler::unschedule(const Node* owner, const std::string& key) {
    std::unique_ptr<Timer> detached = detachTimer({owner, key});
}

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
    return timerIndex_.count({owner, key}) != 0;
}

void Scheduler::unscheduleAllTimers(const Node* owner) {
    if (timersPerOwner_.count(owner) == 0) {
        return;
    }
    std::vector<std::string> keys;
    for (const auto& timer : timers_) {
        if (timer->owner == owner && !timer->cancelled) {
            keys.push_back(timer->key);
        }
    }
    std::vector<std::unique_ptr<Timer>> detached;
    for (const std::string& key : keys) {
        detached.push_back(detachTimer({owner, key}));
    }
}

void Scheduler::scheduleUpdate(Node* owner) {
    if (!owner || !updateOwners_.insert(owner).second) {
        return;
    }
    updates_.push_back({owner, clock_.frame()});
}

void Scheduler::unscheduleUpdate(const Node* owner) {
    if (updateOwners_.erase(owner) == 0) {
        return;
    }
    auto entry =
        std::find_if(updates_.begin(), updates_.end(), [owner](const auto& e) { return e.owner == owner; });
    if (iterating_ > 0) {
        entry->owner = nullptr;
    } else {
        updates_.erase(entry);
    }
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
    timerIndex_.clear();
    timersPerOwner_.clear();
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
    std::vector<std::unique_ptr<Timer>> dropped = std::move(timers_);
    timers_.clear();
}

std::size_t Scheduler::timerCount() const {
    return timerIndex_.size();
}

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
        const bool last = timer.repeat != kRepeatForever && timer.fired > timer.repeat;
        if (last) {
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
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        if (!trigger(timer.interval)) {
            return;
        }
    }
}

void Scheduler::compact() {
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.owner == nullptr; });
    std::vector<std::unique_ptr<Timer>> dropped;
    auto firstDropped =
        std::stable_partition(timers_.begin(), timers_.end(), [](const auto& t) { return !t->cancelled; });
    std::move(firstDropped, timers_.end(), std::back_inserter(dropped));
    timers_.erase(firstDropped, timers_.end());
}

} // namespace engine
