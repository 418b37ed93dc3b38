#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/FrameClock.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes. Targets are stepped in the order they first got an action, each
// target's actions in the order they were run. An action advances from the frame after it was run
// (and after its node entered the running tree), only while its node runs. Actions may stop
// themselves, other actions and their own node during a step.
class ActionManager {
public:
    explicit ActionManager(const FrameClock& clock);
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target; false when it is null or already running.
    bool addAction(const RefPtr<Action>& action, Node* target);
    // These call the action's stop().
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    // Forgets the target's actions without stopping them (the target is being destroyed).
    void dropAllActionsFromTarget(const Node* target);
    void clear();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void update(float dt);

private:
    struct Slot {
        RefPtr<Action> action;
        std::uint64_t addedFrame = 0;
    };
    struct TargetEntry {
        Node* target = nullptr;
        std::vector<Slot> slots;
        // Slots emptied during a pass, squeezed out by the next compaction.
        bool hasEmptySlots = false;
    };

    TargetEntry* find(const Node* target) const;
    void stepTarget(TargetEntry& entry, float dt);
    void releaseSlot(TargetEntry& entry, std::size_t index, bool callStop);
    void removeEntry(const Node* target, bool callStop);
    void compact();

    const FrameClock& clock_;
    int iterating_ = 0;
    std::size_t deadEntries_ = 0;
    bool needsCompaction_ = false;
    std::vector<std::unique_ptr<TargetEntry>> targets_;
    std::unordered_map<const Node*, TargetEntry*> index_;
};

} // namespace engine
