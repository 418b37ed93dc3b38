/*
 * Keeps a live entry per target, in a vector that fixes the stepping order and in a map for lookup
 * by node. update walks the vector and stepTarget advances the slots, while a step may call back
 * to add or remove actions. During a pass slots and entries are therefore only emptied, and
 * compact squeezes them out once iterating_ is back to zero. An action leaves its slot before its
 * stop() runs, so code called from there finds it already gone.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager(const FrameClock& clock) : clock_(clock) {}

ActionManager::~ActionManager() {
    clear();
}

ActionManager::TargetEntry* ActionManager::find(const Node* target) const {
    auto found = index_.find(target);
    return found == index_.end() ? nullptr : found->second;
}

bool ActionManager::addAction(const RefPtr<Action>& action, Node* target) {
    if (!action || !target) {
        return false;
    }
    // An action stores a single target, so a second start would overwrite the first while its slot
    // still stood.
    if (action->getTarget()) {
        logWarning("runAction: the action is already running");
        return false;
    }
    TargetEntry* entry = find(target);
    if (!entry) {
        targets_.push_back(std::make_unique<TargetEntry>());
        entry = targets_.back().get();
        entry->target = target;
        index_[target] = entry;
    }
    // The frame stamp holds back the first step: an action run in frame 10 first advances in frame
    // 11.
    entry->slots.push_back({action, clock_.frame()});
    action->startWithTarget(target);
    return true;
}

void ActionManager::releaseSlot(TargetEntry& entry, std::size_t index, bool callStop) {
    // The local reference keeps the action alive through stop(), even if the slot held the last
    // one.
    RefPtr<Action> action = std::move(entry.slots[index].action);
    if (iterating_ == 0) {
        entry.slots.erase(entry.slots.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        entry.hasEmptySlots = true;
    }
    needsCompaction_ = true;
    if (callStop && action->getTarget()) {
        action->stop();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    // A stopped action has no target, and addAction never indexes null, so removing it again does
    // nothing.
    TargetEntry* entry = find(action->getTarget());
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i].action.get() == action) {
            releaseSlot(*entry, i, true);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    TargetEntry* entry = find(target);
    // Untagged actions carry kInvalidTag, so searching for it would remove one of those.
    if (!entry || tag == kInvalidTag) {
        return;
    }
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        const RefPtr<Action>& action = entry->slots[i].action;
        if (action && action->getTag() == tag) {
            releaseSlot(*entry, i, true);
            return;
        }
    }
}

void ActionManager::removeEntry(const Node* target, bool callStop) {
    const auto found = index_.find(target);
    if (found == index_.end()) {
        return;
    }
    TargetEntry* entry = found->second;
    index_.erase(found);
    entry->target = nullptr;
    // With the slots moved out, stop() may run a new action on the same node, which gets a fresh
    // entry, without disturbing the loop below.
    std::vector<Slot> slots = std::move(entry->slots);
    entry->slots.clear();
    // The emptied entry is dropped by the next compaction; erasing it here would make removing many
    // nodes quadratic.
    ++deadEntries_;
    needsCompaction_ = true;
    // With 100 entries this compacts at the 67th dead one (100 / 2 + 16 = 66); during a pass it is
    // left to update.
    if (iterating_ == 0 && deadEntries_ > targets_.size() / 2 + 16) {
        compact();
    }
    if (callStop) {
        for (Slot& slot : slots) {
            if (slot.action && slot.action->getTarget()) {
                slot.action->stop();
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    removeEntry(target, true);
}

void ActionManager::dropAllActionsFromTarget(const Node* target) {
    removeEntry(target, false);
}

void ActionManager::clear() {
    index_.clear();
    // Holds the actions until the function returns, so their destructors run after the tables are
    // emptied. No stop() is called here.
    std::vector<Slot> dropped;
    for (auto& entry : targets_) {
        entry->target = nullptr;
        std::move(entry->slots.begin(), entry->slots.end(), std::back_inserter(dropped));
        entry->slots.clear();
    }
    if (iterating_ == 0) {
        targets_.clear();
        deadEntries_ = 0;
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetEntry* entry = find(target);
    if (!entry || tag == kInvalidTag) {
        return nullptr;
    }
    for (const Slot& slot : entry->slots) {
        if (slot.action && slot.action->getTag() == tag) {
            return slot.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = find(target);
    if (!entry) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                                  [](const Slot& s) { return s.action != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& [target, entry] : index_) {
        count += getNumberOfRunningActionsInTarget(target);
    }
    return count;
}

void ActionManager::update(float dt) {
    ++iterating_;
    // Targets that get their first action during this pass are not live yet.
    const std::size_t count = targets_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries live on the heap, so this reference survives targets_ growing when a step adds a
        // new target.
        TargetEntry& entry = *targets_[i];
        Node* target = entry.target;
        const std::uint64_t now = clock_.frame();
        if (target && target->isRunning() && target->getEnteredFrame() < now) {
            RefPtr<Node> keepAlive(target);
            stepTarget(entry, dt);
        }
    }
    --iterating_;
    if (iterating_ == 0 && needsCompaction_) {
        compact();
    }
}

void ActionManager::stepTarget(TargetEntry& entry, float dt) {
    const std::uint64_t now = clock_.frame();
    // Actions may be run, stopped or the whole target cleaned up by any step; slots are only appended
    // or emptied while iterating, so indexes stay valid.
    for (std::size_t j = 0; j < entry.slots.size(); ++j) {
        if (!entry.slots[j].action || entry.slots[j].addedFrame >= now) {
            continue;
        }
        // The copy keeps the action alive if its own step empties the slot or makes the vector
        // reallocate.
        RefPtr<Action> action = entry.slots[j].action;
        action->step(dt);
        // The step may have emptied this slot or taken all of them away, so an action already
        // removed is not released twice.
        if (j < entry.slots.size() && entry.slots[j].action == action && action->isDone()) {
            releaseSlot(entry, j, true);
        }
        if (!entry.target || !entry.target->isRunning()) {
            return;
        }
    }
}

void ActionManager::compact() {
    // In place and in order: a temporary copy of a large table costs more than the compaction itself.
    // The entries dropped hold no action any more, so destroying them runs no action's code.
    std::size_t kept = 0;
    for (std::unique_ptr<TargetEntry>& entry : targets_) {
        if (entry->hasEmptySlots) {
            std::erase_if(entry->slots, [](const Slot& s) { return s.action == nullptr; });
            entry->hasEmptySlots = false;
        }
        if (entry->target && !entry->slots.empty()) {
            // Swapping moves dropped entries to the tail and keeps the order: A, dead, B becomes
            // A, B, dead, and resize cuts the last.
            std::swap(targets_[kept++], entry);
        } else if (entry->target) {
            // The index still points at this idle entry, which resize is about to destroy.
            index_.erase(entry->target);
        }
    }
    targets_.resize(kept);
    deadEntries_ = 0;
    needsCompaction_ = false;
}

} // namespace engine
