/*
 * Puts a skeletal animation on a scene node. Each update steps the ArmatureAnimation, which fills
 * a local list of events and leaves a pose of parent-relative bone transforms, and then hands the
 * events to the callbacks one by one. Drawing and bone lookups turn that pose into node-space
 * transforms and opacities, kept in two arrays that run parallel to the bone list. The bone data
 * is shared and constant, so what belongs to one node is its playback state, callbacks and arrays.
 */
#include "engine/skeletal/Armature.h"

#include "engine/draw/SpriteFrameCache.h"
#include "engine/skeletal/ArmatureDataStore.h"

namespace engine {

RefPtr<Armature> Armature::create(const std::string& name) {
    auto armature = makeRef<Armature>();
    return armature->initWithName(name) ? armature : nullptr;
}

// The store lookup comes first, so an unknown name fails before the node is set up. Until this
// succeeds data_ and animation_ are null, and drawing or asking for a bone's transform
// dereferences both.
bool Armature::initWithName(const std::string& name) {
    std::shared_ptr<const ArmatureData> data = ArmatureDataStore::getInstance().getArmatureData(name);
    if (!data || !Node::init()) {
        return false;
    }
    data_ = std::move(data);
    animation_ = std::make_unique<ArmatureAnimation>(data_);
    setName(data_->name);
    scheduleUpdate();
    return true;
}

bool Armature::play(const std::string& movementName) {
    if (!animation_ || !animation_->play(movementName)) {
        return false;
    }
    // Counts successful starts only. update() compares the count to notice that a callback started
    // a movement, even the same one again.
    ++playCount_;
    return true;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::update(float dt) {
    if (!animation_) {
        return;
    }
    // A callback may drop the last outside reference to this node; this one keeps the members
    // valid until the loop is done.
    const RefPtr<Armature> keepAlive(this);
    std::vector<AnimationEvent> events;
    animation_->advance(dt, events);
    // Read just before delivery, so only a play() made by one of the callbacks below changes the
    // count.
    const std::uint64_t playing = playCount_;
    for (const AnimationEvent& event : events) {
        // A callback that removed this node or started another movement ends this step's news.
        if (playCount_ != playing || !isRunning()) {
            break;
        }
        deliver(event);
    }
}

void Armature::deliver(const AnimationEvent& event) {
    if (event.kind == AnimationEvent::Kind::Movement) {
        if (movementCallback_) {
            // The callback runs from a copy, because it may set a new callback on this armature
            // and so destroy the stored function while it is still running.
            const MovementEventCallback callback = movementCallback_;
            callback(this, event.movementType, event.movement);
        }
    } else if (frameCallback_) {
        const FrameEventCallback callback = frameCallback_;
        callback(this, event.frameEvent, event.movement, event.frame);
    }
}

// One forward pass is enough because a parent's index is lower than its child's, so its entry is
// already in node space. Opacity multiplies down the chain: a bone at half opacity under a parent
// at half opacity ends at 0.25.
void Armature::computeBoneTransforms() const {
    const std::vector<BoneData>& bones = data_->bones;
    const std::vector<BoneTransform>& pose = animation_->pose();
    boneTransforms_.resize(bones.size());
    boneOpacities_.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const AffineTransform local = pose[i].toAffine();
        const float opacity = pose[i].opacity / 255.0f;
        if (bones[i].parent >= 0) {
            const auto parent = static_cast<std::size_t>(bones[i].parent);
            boneTransforms_[i] = boneTransforms_[parent] * local;
            boneOpacities_[i] = boneOpacities_[parent] * opacity;
        } else {
            boneTransforms_[i] = local;
            boneOpacities_[i] = opacity;
        }
    }
}

AffineTransform Armature::boneToNodeTransform(const std::string& boneName) const {
    // Computed afresh, since the pose may have moved on since the last draw.
    computeBoneTransforms();
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        if (data_->bones[i].name == boneName) {
            return boneTransforms_[i];
        }
    }
    return AffineTransform::identity();
}

void Armature::draw(DrawQueue& queue, const AffineTransform& worldTransform) {
    computeBoneTransforms();
    const SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        const BoneData& bone = data_->bones[i];
        const float alpha = boneOpacities_[i] * opacity;
        // A bone without a frame is skipped only here; its transform and opacity have already
        // reached its children.
        SpriteFrame* frame = bone.frame.empty() ? nullptr : frames.getSpriteFrameByName(bone.frame);
        if (!frame || alpha <= 0) {
            continue;
        }
        const Size original = frame->getOriginalSize();
        // Read from right to left: the frame is centred on the bone's origin, then placed by the
        // bone, then by the node. A frame of original size 100 by 60 is first shifted by (-50,
        // -30).
        const AffineTransform transform =
            worldTransform * boneTransforms_[i] *
            AffineTransform::translation(-original.width / 2, -original.height / 2);
        // Adding 0.5 rounds to the nearest step instead of cutting off: an alpha of 0.5 gives
        // 127.5 + 0.5 = 128.
        const Color4B colour{tint.r, tint.g, tint.b, static_cast<std::uint8_t>(alpha * 255.0f + 0.5f)};
        const Rect box = frame->trimmedRect();
        queue.addQuad(frame->quadFor(box, box, colour, transform), frame->getTexture(),
                      bone.additive ? BlendFunc::additive() : BlendFunc::normal());
    }
}

} // namespace engine
