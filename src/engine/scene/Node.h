#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Tag.h"
#include "engine/scene/Scheduler.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Action;
class DrawQueue;

// A node of the scene graph. It holds its children (strong references, kept in draw order: ascending
// z-order, equal z in insertion order) and knows its parent through a raw back pointer.
//
// Local space: the origin is the lower-left corner of the content box; the anchor point (a fraction of
// the content size) is the point of that box placed at `position` in the parent's space. Rotation is in
// degrees, positive clockwise on screen (y up).
//
// A node runs while it is in the tree of a running scene. Its timers, per-frame step, actions and input
// listeners are live only then; they may be set up before and start when it enters. Removing a node
// with cleanup stops and drops all of them; detaching it without cleanup only pauses them.
class Node : public Ref {
public:
    Node() { ++liveCount_; }
    static RefPtr<Node> create();
    // Nodes built and not yet destroyed, in the whole process (main thread only); what a leak of
    // nodes shows in.
    static std::size_t getLiveCount() { return liveCount_; }
    virtual bool init() { return true; }

    // ---- tree ----
    void addChild(const RefPtr<Node>& child, int localZOrder = 0, const std::string& name = {});
    void addChild(Node* child, int localZOrder = 0, const std::string& name = {});
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int localZOrder);

    Node* getParent() const { return parent_; }
    // In draw order.
    const std::vector<RefPtr<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size() - holes_; }
    // Direct children only; the first match in draw order, or null.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    bool isAncestorOf(const Node* node) const;

    // Changes the node's place among its siblings (it moves behind those of equal z that were added
    // before the change).
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // ---- running state ----
    bool isRunning() const { return running_; }
    // Overrides must call the base version (first in onEnter, last in onExit).
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers and removes input listeners, for this node and its whole subtree.
    virtual void cleanup();

    // ---- geometry ----
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale; meaningful when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content box in the parent's space (the axis-aligned box around it when rotated).
    Rect getBoundingBox() const;

    // ---- appearance ----
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Opacity applies to what the node itself draws; it reaches the children only when this node
    // cascades it.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- drawing ----
    // Emits this subtree in draw order: negative-z children, the node itself, then the rest. Skipped
    // when the node is invisible.
    virtual void visit(DrawQueue& queue, const AffineTransform& parentTransform);
    // Emits what the node itself draws. Plain nodes draw nothing.
    virtual void draw(DrawQueue& queue, const AffineTransform& worldTransform);

    // ---- per-frame step and timers ----
    virtual void update(float dt);
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;

    // Fires once after `delay` seconds (delay 0: in the next frame).
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    // Fires every `interval` seconds, for ever.
    void schedule(TimerCallback callback, float interval, const std::string& key);
    // Fires first after `delay` (or after `interval` when delay is 0), then every `interval`, for
    // repeat + 1 calls in total (kRepeatForever: without end). Interval 0 fires every frame.
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every timer and the per-frame step.
    void unscheduleAllCallbacks();

    // ---- actions ----
    // Starts the action on this node (it advances from the next frame on while the node runs).
    // Returns it, or null when it could not run (null, or already running on a node).
    Action* runAction(const RefPtr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // The frame in which the node last entered the running tree (its timers and actions advance from
    // the frame after).
    std::uint64_t getEnteredFrame() const { return enteredFrame_; }

protected:
    ~Node() override;

private:
    inline static std::size_t liveCount_ = 0;

    // Keeps the child slots in place while the node walks its own children (a callback may add or
    // remove siblings): emptied slots are only squeezed out once no walk is under way.
    class ChildWalk;

    void insertChild(const RefPtr<Node>& child);
    void detachChild(Node* child, bool cleanup);
    void emptySlotOf(Node* child);
    void compactChildren() const;
    bool isOwnChild(const Node* child) const { return child && child->parent_ == this; }
    void markTransformDirty() { transformDirty_ = true; }

    Node* parent_ = nullptr;
    // Removing a child empties its slot (null) instead of shifting the rest, so that removing many
    // children stays linear; getChildren() and the walks never show an empty slot.
    mutable std::vector<RefPtr<Node>> children_;
    mutable std::size_t holes_ = 0;
    // While a walk runs, getChildren() hands out this copy without empty slots instead.
    mutable std::vector<RefPtr<Node>> walkedView_;
    int walks_ = 0;
    std::size_t indexInParent_ = 0;
    int localZOrder_ = 0;
    std::string name_;
    int tag_ = kInvalidTag;

    bool running_ = false;
    std::uint64_t enteredFrame_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_ = Color3B::white();
    bool cascadeColor_ = false;
};

} // namespace engine
