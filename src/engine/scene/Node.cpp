/*
 * Keeps a tree of nodes sorted by z and lets callbacks change it while it is being walked. A
 * removed child leaves an empty slot in children_; holes_ counts these slots, walks_ counts the
 * ChildWalks in progress, and slots are squeezed out only when walks_ is 0. Each child finds its
 * slot through indexInParent_, which has to be renewed whenever slots move. Enter, exit and
 * cleanup pass from parent to children, while world transforms, opacity and colour are worked out
 * upwards through parent_. Timers, actions and listeners are held by the Director's managers,
 * which are told to forget the node on cleanup and destruction.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<Node> Node::create() {
    return createInitialised<Node>();
}

// Marks a walk for as long as the object lives, which keeps slots from being squeezed under the
// loop. Walks nest, and the last one to end does the squeezing that was put off.
class Node::ChildWalk {
public:
    explicit ChildWalk(Node& node) : node_(node) { ++node_.walks_; }
    ~ChildWalk() {
        if (--node_.walks_ == 0 && node_.holes_ > 0) {
            node_.compactChildren();
        }
    }
    ChildWalk(const ChildWalk&) = delete;
    ChildWalk& operator=(const ChildWalk&) = delete;

    // Calls `visit` for every child in the list as it stands at each step (slots emptied meanwhile
    // are skipped; a child added meanwhile before the current one shifts it, so guards against
    // visiting twice are the caller's).
    template <typename Visit>
    void each(Visit&& visit) {
        // The size is read again at each step, so a child appended during the walk is visited too.
        for (std::size_t i = 0; i < node_.children_.size(); ++i) {
            if (Node* child = node_.children_[i].get()) {
                visit(child);
            }
        }
    }

private:
    Node& node_;
};

Node::~Node() {
    --liveCount_;
    // The node may go without cleanup (never added, or released while detached): whatever still refers
    // to it must forget it.
    if (Director* director = Director::getInstanceIfExists()) {
        // Reached only while a Director exists; a node freed after it is gone skips this instead
        // of creating a new one.
        director->getScheduler().unscheduleAll(this);
        director->getActionManager().dropAllActionsFromTarget(this);
        director->getEventDispatcher().removeListenersFor(this);
    }
    // A child can outlive this node if someone else holds it, so its parent_ must not be left
    // pointing here.
    for (const RefPtr<Node>& child : children_) {
        if (child) {
            child->parent_ = nullptr;
        }
    }
}

// ---- tree ----

void Node::addChild(const RefPtr<Node>& child, int localZOrder, const std::string& name) {
    if (!child || child.get() == this || child->isAncestorOf(this)) {
        logWarning("addChild: refused a null child or one that would make a cycle");
        return;
    }
    if (child->parent_) {
        logWarning("addChild: the child already has a parent");
        return;
    }
    // The order matters from here: insertChild sorts by the new z, and parent_ must be set before
    // onEnter so the child can reach its ancestors.
    child->localZOrder_ = localZOrder;
    if (!name.empty()) {
        child->name_ = name;
    }
    insertChild(child);
    child->parent_ = this;
    if (running_) {
        child->onEnter();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChild(RefPtr<Node>(child), localZOrder, name);
}

// Callers never see empty slots. The list itself is returned when it has none or can be squeezed
// now; during a walk it is a filtered copy, which a later call refills, so the reference should
// not be kept.
const std::vector<RefPtr<Node>>& Node::getChildren() const {
    if (holes_ == 0) {
        return children_;
    }
    if (walks_ == 0) {
        compactChildren();
        return children_;
    }
    walkedView_.clear();
    for (const RefPtr<Node>& child : children_) {
        if (child) {
            walkedView_.push_back(child);
        }
    }
    return walkedView_;
}

void Node::insertChild(const RefPtr<Node>& child) {
    while (!children_.empty() && !children_.back() && walks_ == 0) {
        children_.pop_back();
        --holes_;
    }
    // After the last child of the same or a lower z: found from the back, where children are most
    // often added.
    std::size_t position = children_.size();
    // Empty slots are stepped over along with higher z. With z values 0, 0, 1 a new 0 stops at
    // position 2, after its equals and before the 1, and positions from 2 on are renumbered.
    while (position > 0 &&
           (!children_[position - 1] || children_[position - 1]->localZOrder_ > child->localZOrder_)) {
        --position;
    }
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(position), child);
    for (std::size_t i = position; i < children_.size(); ++i) {
        if (children_[i]) {
            children_[i]->indexInParent_ = i;
        }
    }
}

// Const because getChildren() squeezes too; the order of the children stays the same. It must not
// run during a walk, whose index would then point at the wrong slot.
void Node::compactChildren() const {
    std::erase_if(children_, [](const RefPtr<Node>& child) { return !child; });
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->indexInParent_ = i;
    }
    holes_ = 0;
}

// Emptying the slot drops the list's reference, so the caller must hold its own to keep using the
// child.
void Node::emptySlotOf(Node* child) {
    children_[child->indexInParent_] = nullptr;
    ++holes_;
    // Squeezed once half the slots are empty, so the list stays within twice its children.
    if (walks_ == 0 && holes_ * 2 > children_.size()) {
        compactChildren();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (isOwnChild(child)) {
        detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive through its own callbacks and after its slot is emptied.
    const RefPtr<Node> kept(child);
    // The child's own state decides: its parent may be halfway through its own exit.
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // onExit or cleanup may have taken the child away already.
    if (isOwnChild(child)) {
        emptySlotOf(child);
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Declared outside the walk's scope, so these references are let go only after the list has
    // been squeezed.
    std::vector<RefPtr<Node>> removed;
    removed.reserve(getChildrenCount());
    {
        ChildWalk walk(*this);
        walk.each([&](Node* child) { removed.emplace_back(child); });
        // Two passes: the children exit and are cleaned up while still attached, then their slots
        // are emptied together.
        for (const RefPtr<Node>& child : removed) {
            if (!isOwnChild(child.get())) {
                continue; // taken away by an earlier child's exit
            }
            if (child->running_) {
                child->onExit();
            }
            if (cleanup) {
                child->cleanup();
            }
        }
        // Children added by the callbacks above stay.
        for (const RefPtr<Node>& child : removed) {
            if (isOwnChild(child.get())) {
                children_[child->indexInParent_] = nullptr;
                ++holes_;
                child->parent_ = nullptr;
            }
        }
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!isOwnChild(child)) {
        return;
    }
    // The child neither exits nor enters; its reference is moved out and put back. It lands behind
    // its siblings of the same z, so even setting its present z can change the drawing order.
    const RefPtr<Node> kept = std::move(children_[child->indexInParent_]);
    emptySlotOf(child);
    kept->localZOrder_ = localZOrder;
    insertChild(kept);
}

void Node::setLocalZOrder(int localZOrder) {
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

// Looks at direct children only, lowest z first; among equal names the first in that order wins.
Node* Node::getChildByName(const std::string& name) const {
    for (const RefPtr<Node>& child : children_) {
        if (child && child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const RefPtr<Node>& child : children_) {
        if (child && child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

// Starts at the parent, so a node is not its own ancestor; addChild tests for that case
// separately.
bool Node::isAncestorOf(const Node* node) const {
    for (const Node* n = node ? node->parent_ : nullptr; n; n = n->parent_) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

// ---- running state ----

void Node::onEnter() {
    // Set before the children enter: a child added from a callback then enters through addChild,
    // and the check below keeps the walk from entering it again.
    running_ = true;
    enteredFrame_ = Director::getInstance().getFrameIndex();
    ChildWalk(*this).each([](Node* child) {
        if (!child->running_) {
            const RefPtr<Node> kept(child);
            child->onEnter();
        }
    });
}

void Node::onExit() {
    // Cleared first, so a child added during the exit is not entered.
    running_ = false;
    ChildWalk(*this).each([](Node* child) {
        if (child->running_) {
            const RefPtr<Node> kept(child);
            child->onExit();
        }
    });
}

// Neither exits nor detaches the node; the removal methods call onExit first for a running child
// and empty its slot afterwards.
void Node::cleanup() {
    Director& director = Director::getInstance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAll(this);
    director.getEventDispatcher().removeListenersFor(this);
    ChildWalk(*this).each([](Node* child) {
        const RefPtr<Node> kept(child);
        child->cleanup();
    });
}

// ---- geometry ----

void Node::setPosition(Vec2 position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the content size: (0.5, 0.5) of 40 by 20 gives (20, 10). That is
    // why setContentSize also marks the transform dirty.
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, scaleY_);
}
void Node::setScaleY(float scaleY) {
    setScale(scaleX_, scaleY);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

AffineTransform Node::nodeToParentTransform() const {
    if (transformDirty_) {
        // position · rotation (clockwise) · scale · (−anchor)
        const float radians = degreesToRadians(rotation_);
        const float cosine = rotation_ == 0 ? 1.0f : std::cos(radians);
        const float sine = rotation_ == 0 ? 0.0f : std::sin(radians);
        const Vec2 anchor = getAnchorPointInPoints();
        AffineTransform t;
        t.a = cosine * scaleX_;
        t.b = -sine * scaleX_;
        t.c = sine * scaleY_;
        t.d = cosine * scaleY_;
        // Chosen so that the anchor lands exactly on position_. With 90 degrees, scale 1, position
        // (10, 10) and anchor (2, 1), a and d are 0, b is -1 and c is 1, so tx = 10 - 1 = 9 and ty
        // = 10 + 2 = 12; the anchor then maps to (1 + 9, -2 + 12) = (10, 10).
        t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Parents multiply from the left, so the node's own transform is applied first and the
        // root's last.
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// ---- appearance ----

std::uint8_t Node::getDisplayedOpacity() const {
    if (parent_ && parent_->cascadeOpacity_) {
        // The parent's displayed value already includes its own ancestors where they cascade. An
        // opacity of 128 under a displayed 128 gives 128 * 128 / 255 = 64, rounded down.
        return static_cast<std::uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
    }
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        const Color3B p = parent_->getDisplayedColor();
        return {static_cast<std::uint8_t>(color_.r * p.r / 255),
                static_cast<std::uint8_t>(color_.g * p.g / 255),
                static_cast<std::uint8_t>(color_.b * p.b / 255)};
    }
    return color_;
}

// ---- drawing ----

void Node::visit(DrawQueue& queue, const AffineTransform& parentTransform) {
    // A hidden node hides its whole subtree, since its children are visited only from here.
    if (!visible_) {
        return;
    }
    const AffineTransform world = parentTransform * nodeToParentTransform();
    const std::vector<RefPtr<Node>>& children = getChildren();
    std::size_t i = 0;
    // Relies on the z order: with children at -1, 0 and 2, the -1 is drawn first, then this node,
    // then 0 and 2 over it. No ChildWalk guards these loops, so drawing must not add or remove
    // children of this node.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) {
        children[i]->visit(queue, world);
    }
    draw(queue, world);
    for (; i < children.size(); ++i) {
        children[i]->visit(queue, world);
    }
}

void Node::draw(DrawQueue&, const AffineTransform&) {}

// ---- per-frame step and timers ----

void Node::update(float) {}

// The scheduler is handed a plain pointer to this node, which is why both cleanup and the
// destructor unschedule it.
void Node::scheduleUpdate() {
    Director::getInstance().getScheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::getInstance().getScheduler().unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const {
    return Director::getInstance().getScheduler().isUpdateScheduled(this);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    Director::getInstance().getScheduler().scheduleOnce(this, std::move(callback), delay, key);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::getInstance().getScheduler().schedule(this, std::move(callback), interval, repeat, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAll(this);
}

// ---- actions ----

Action* Node::runAction(const RefPtr<Action>& action) {
    // Null tells the caller that the manager refused the action. The pointer returned otherwise is
    // plain and does not keep the action alive.
    if (!Director::getInstance().getActionManager().addAction(action, this)) {
        return nullptr;
    }
    return action.get();
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action running on another node is left alone.
    if (action && action->getTarget() == this) {
        Director::getInstance().getActionManager().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

} // namespace engine
