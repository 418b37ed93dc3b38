#pragma once

#include "engine/base/RefPtr.h"
#include "engine/draw/DrawQueue.h"
#include "engine/scene/Node.h"
#include "engine/skeletal/ArmatureAnimation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Armature;

using MovementEventCallback =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movementName)>;
using FrameEventCallback = std::function<void(Armature* armature, const std::string& eventName,
                                              const std::string& movementName, int frame)>;

// A skeletal animation node: the bones of an armature from ArmatureDataStore, each drawing its atlas
// frame (from SpriteFrameCache; a frame that is not there draws nothing), posed by the movement
// that plays. Events are delivered to the callbacks during the node's per-frame step, in the order
// they happened. A callback may remove the armature (even with cleanup) or play another movement:
// the events of the step that are still undelivered are then dropped.
class Armature : public Node {
public:
    // Null when the store has no armature of that name.
    static RefPtr<Armature> create(const std::string& name);
    bool initWithName(const std::string& name);

    // The armature's name (the node's name is set to it as well).
    const std::string& getArmatureName() const { return data_->name; }

    // Starts the movement from its first frame with its own blend time and loop flag; false when
    // the armature has no such movement (what plays goes on).
    bool play(const std::string& movementName);
    const ArmatureAnimation& getAnimation() const { return *animation_; }

    void setMovementEventCallback(MovementEventCallback callback) { movementCallback_ = std::move(callback); }
    void setFrameEventCallback(FrameEventCallback callback) { frameCallback_ = std::move(callback); }

    // The bone's transform in the node's space, or identity for an unknown bone.
    AffineTransform boneToNodeTransform(const std::string& boneName) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawQueue& queue, const AffineTransform& worldTransform) override;

private:
    void deliver(const AnimationEvent& event);
    void computeBoneTransforms() const;

    std::shared_ptr<const ArmatureData> data_;
    std::unique_ptr<ArmatureAnimation> animation_;
    MovementEventCallback movementCallback_;
    FrameEventCallback frameCallback_;
    std::uint64_t playCount_ = 0;
    mutable std::vector<AffineTransform> boneTransforms_;
    mutable std::vector<float> boneOpacities_;
};

} // namespace engine
