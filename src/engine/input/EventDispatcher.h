#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;
class TouchListener;
class KeyListener;

// Routes touches and keys to listeners, in this order: fixed priorities below 0 (ascending), then
// listeners of nodes front to back (the reverse of draw order; several on one node in the order they
// were added), then fixed priorities of 0 and above (ascending). Only listeners whose node is running
// in the tree of `root` (the running scene) are asked; invisible nodes are asked too.
//
// One finger at a time: a touch that begins while another is down is ignored. A listener added during
// a dispatch is first asked on the next event; one removed during a dispatch is not asked again. The
// node of a listener is kept alive while its handler runs, so a handler may remove its own node.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addListener(const RefPtr<EventListener>& listener, Node* node);
    void addListenerWithFixedPriority(const RefPtr<EventListener>& listener, int priority);
    void removeListener(EventListener* listener);
    void removeListenersFor(const Node* node);
    void removeAllListeners();

    // `root` is the tree whose nodes may be asked.
    void dispatchTouch(TouchPhase phase, int id, Vec2 location, Node* root);
    void dispatchKey(KeyCode key, bool pressed, Node* root);
    // Tells the claimers of the touch in progress that it is cancelled, and forgets it.
    void cancelActiveTouch();
    bool hasActiveTouch() const { return activeTouch_.has_value(); }

    std::size_t listenerCount() const { return entries_.size(); }

private:
    struct Entry {
        RefPtr<EventListener> listener;
        int fixedPriority = 0;
        std::uint64_t order = 0;
    };

    bool registerListener(const RefPtr<EventListener>& listener, Node* node, int priority);
    void unregister(std::size_t index);
    std::vector<RefPtr<EventListener>> listenersInOrder(Node* root) const;
    void beginTouch(int id, Vec2 location, Node* root);
    void deliverToClaimers(TouchPhase phase);
    bool isLive(const EventListener& listener) const;

    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
    std::optional<Touch> activeTouch_;
    std::vector<RefPtr<TouchListener>> claimers_;
};

} // namespace engine
