#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Common part of input listeners. A listener is registered once, either with a node (asked in the
// node's front-to-back order, only while the node runs) or with a fixed priority.
class EventListener : public Ref {
public:
    enum class Kind { Touch, Key };
    Kind getKind() const { return kind_; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    bool isRegistered() const { return registered_; }
    // The node it was registered with; null for fixed priority or when not registered.
    Node* getNode() const { return node_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;

    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
};

} // namespace engine
