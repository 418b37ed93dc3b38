/*
 * Keeps the registered listeners and delivers touches and key presses to them. Each touch start or
 * key event takes an owning snapshot of the listeners in order, so handlers may add or remove
 * listeners while it is walked. Listeners that accept the start of a touch become its claimers,
 * and later phases go to them alone, without a new search. Whether a listener may still be called
 * is checked just before its turn, because an earlier handler can have changed that.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Appends the nodes of the tree in draw order: negative-z children, the node, then the rest.
void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
    // Relies on the children being sorted by ascending z: the first loop stops at the first child
    // that is not negative. Children with z of -1, 0 and 2 give -1, the node, 0, 2.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectInDrawOrder(children[i].get(), out);
    }
    out.push_back(node);
    for (; i < children.size(); ++i) {
        collectInDrawOrder(children[i].get(), out);
    }
}

} // namespace

RefPtr<TouchListener> TouchListener::create() {
    return makeRef<TouchListener>();
}

RefPtr<KeyListener> KeyListener::create() {
    return makeRef<KeyListener>();
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Clears the registration marks too, so listeners still held elsewhere can be registered
    // again.
    removeAllListeners();
}

// The mark lives in the listener, so one held by another dispatcher is refused as well. The node
// is stored as a plain pointer and not kept alive, so its listeners must be removed before it is
// destroyed.
bool EventDispatcher::registerListener(const RefPtr<EventListener>& listener, Node* node, int priority) {
    if (!listener) {
        return false;
    }
    if (listener->registered_) {
        logWarning("addListener: the listener is already registered");
        return false;
    }
    listener->registered_ = true;
    listener->node_ = node;
    entries_.push_back({listener, priority, nextOrder_++});
    return true;
}

void EventDispatcher::addListener(const RefPtr<EventListener>& listener, Node* node) {
    if (!node) {
        logWarning("addListener: no node given");
        return;
    }
    // The priority is a placeholder: listeners with a node are ordered by the tree.
    registerListener(listener, node, 0);
}

void EventDispatcher::addListenerWithFixedPriority(const RefPtr<EventListener>& listener, int priority) {
    registerListener(listener, nullptr, priority);
}

// The index must be valid. Dropping the claim as well ensures that later phases of a touch in
// progress no longer reach the listener.
void EventDispatcher::unregister(std::size_t index) {
    // The listener (and what its handlers captured) goes last, once the tables are consistent again.
    RefPtr<EventListener> listener = std::move(entries_[index].listener);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    listener->registered_ = false;
    listener->node_ = nullptr;
    RefPtr<TouchListener> claimer;
    auto found = std::find_if(claimers_.begin(), claimers_.end(),
                              [&](const RefPtr<TouchListener>& c) { return c.get() == listener.get(); });
    if (found != claimers_.end()) {
        claimer = std::move(*found);
        claimers_.erase(found);
    }
}

void EventDispatcher::removeListener(EventListener* listener) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].listener.get() == listener) {
            unregister(i);
            // Registration refuses duplicates, so there can be no second entry to look for.
            return;
        }
    }
}

void EventDispatcher::removeListenersFor(const Node* node) {
    if (!node) {
        return;
    }
    // Walks backwards so that an erased entry does not shift those still to be visited. The index
    // is tested again because releasing a listener can destroy captured objects that remove
    // further entries.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        if (i < entries_.size() && entries_[i].listener->node_ == node) {
            unregister(i);
        }
    }
}

void EventDispatcher::removeAllListeners() {
    // The list is read afresh on each pass, since releasing a listener may change it.
    while (!entries_.empty()) {
        unregister(entries_.size() - 1);
    }
    std::vector<RefPtr<TouchListener>> claimers = std::move(claimers_);
    claimers_.clear();
    // The touch is forgotten without a Cancelled call, and further phases of that finger are
    // ignored.
    activeTouch_.reset();
}

// A null node marks a fixed priority. With priorities -5, 3, -1 and 0 and nodes F in front of B,
// the result is -5, -1, F, B, 0, 3. Listeners whose node is outside the tree of root are left out.
// The entry pointers are valid only within this call, as entries_ may move later.
std::vector<RefPtr<EventListener>> EventDispatcher::listenersInOrder(Node* root) const {
    std::vector<const Entry*> below, above;
    std::unordered_map<const Node*, std::vector<const Entry*>> byNode;
    for (const Entry& entry : entries_) {
        if (Node* node = entry.listener->node_) {
            byNode[node].push_back(&entry);
        } else {
            (entry.fixedPriority < 0 ? below : above).push_back(&entry);
        }
    }
    auto byPriority = [](const Entry* a, const Entry* b) {
        return a->fixedPriority != b->fixedPriority ? a->fixedPriority < b->fixedPriority
                                                    : a->order < b->order;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    std::vector<RefPtr<EventListener>> ordered;
    for (const Entry* entry : below) {
        ordered.push_back(entry->listener);
    }
    if (root && !byNode.empty()) {
        std::vector<Node*> drawOrder;
        collectInDrawOrder(root, drawOrder);
        for (auto node = drawOrder.rbegin(); node != drawOrder.rend(); ++node) {
            if (auto found = byNode.find(*node); found != byNode.end()) {
                for (const Entry* entry : found->second) {
                    ordered.push_back(entry->listener);
                }
            }
        }
    }
    for (const Entry* entry : above) {
        ordered.push_back(entry->listener);
    }
    return ordered;
}

bool EventDispatcher::isLive(const EventListener& listener) const {
    return listener.registered_ && listener.enabled_ && (!listener.node_ || listener.node_->isRunning());
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 location, Node* root) {
    if (phase == TouchPhase::Began) {
        // A second start is ignored even when it carries the same id as the touch in progress.
        if (!activeTouch_) {
            beginTouch(id, location, root);
        }
        return;
    }
    if (!activeTouch_ || activeTouch_->getId() != id) {
        return;
    }
    // The position is updated before delivery, so the final handlers see where the touch ended.
    activeTouch_->moveTo(location);
    deliverToClaimers(phase);
    if (phase != TouchPhase::Moved) {
        activeTouch_.reset();
        claimers_.clear();
    }
}

void EventDispatcher::beginTouch(int id, Vec2 location, Node* root) {
    activeTouch_ = Touch(id, location);
    claimers_.clear();
    // Handlers get a copy, because one of them may cancel the touch and empty activeTouch_.
    const Touch touch = *activeTouch_;
    for (const RefPtr<EventListener>& listener : listenersInOrder(root)) {
        if (listener->kind_ != EventListener::Kind::Touch || !isLive(*listener)) {
            continue;
        }
        auto* touchListener = static_cast<TouchListener*>(listener.get());
        const RefPtr<Node> keepAlive(touchListener->node_);
        // Without a start handler a listener cannot claim a touch, so its other touch handlers are
        // not called either.
        if (!touchListener->onTouchBegan || !touchListener->onTouchBegan(touch)) {
            continue;
        }
        if (!activeTouch_) {
            return; // cancelled from inside the handler
        }
        // A handler may remove its own listener and still return true. It then makes no claim, but
        // the swallow test below still applies to it.
        if (touchListener->isRegistered()) {
            claimers_.push_back(RefPtr<TouchListener>(touchListener));
        }
        if (touchListener->isSwallowTouches()) {
            return;
        }
    }
}

// Needs a touch in progress. The claimers are copied because a handler that removes a listener
// changes claimers_. A disabled claimer is skipped but keeps its claim, so it hears later phases
// once enabled again.
void EventDispatcher::deliverToClaimers(TouchPhase phase) {
    const Touch touch = *activeTouch_;
    const std::vector<RefPtr<TouchListener>> claimers = claimers_;
    for (const RefPtr<TouchListener>& listener : claimers) {
        if (!isLive(*listener)) {
            continue;
        }
        const auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                              : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
        if (handler) {
            const RefPtr<Node> keepAlive(listener->node_);
            handler(touch);
        }
    }
}

void EventDispatcher::cancelActiveTouch() {
    if (activeTouch_) {
        // Delivery comes first because it reads the touch and the claimers that are cleared
        // afterwards.
        deliverToClaimers(TouchPhase::Cancelled);
        activeTouch_.reset();
        claimers_.clear();
    }
}

// Keys have no claiming or swallowing: each live key listener with a matching handler is called,
// and a release is not tied to who handled the press.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed, Node* root) {
    for (const RefPtr<EventListener>& listener : listenersInOrder(root)) {
        if (listener->kind_ != EventListener::Kind::Key || !isLive(*listener)) {
            continue;
        }
        auto* keyListener = static_cast<KeyListener*>(listener.get());
        const auto& handler = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (handler) {
            const RefPtr<Node> keepAlive(keyListener->node_);
            handler(key);
        }
    }
}

} // namespace engine
