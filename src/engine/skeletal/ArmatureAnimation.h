#pragma once

#include "engine/skeletal/ArmatureData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class MovementEventType { Start, Complete, LoopComplete };

// What one step of playback reported, in the order it happened.
struct AnimationEvent {
    enum class Kind { Movement, Frame };
    Kind kind = Kind::Movement;
    MovementEventType movementType = MovementEventType::Start; // for Kind::Movement
    std::string movement;
    std::string frameEvent; // for Kind::Frame
    int frame = 0;          // for Kind::Frame: the frame the event is keyed at
};

// Playback of an armature's movements, free of any node: time advances in steps and each step
// reports the events it passed and leaves the bones' local poses.
class ArmatureAnimation {
public:
    explicit ArmatureAnimation(std::shared_ptr<const ArmatureData> data);

    // Starts a movement from frame 0 with its own blend time and loop flag; false (and nothing
    // changes) when the armature has no such movement. START is reported by the next step.
    bool play(std::string_view movementName);
    void advance(float dt, std::vector<AnimationEvent>& events);

    const ArmatureData& data() const { return *data_; }
    const std::vector<BoneTransform>& pose() const { return pose_; }
    const MovementData* currentMovement() const { return movement_; }
    float currentFrame() const { return static_cast<float>(position_); }
    bool isPlaying() const { return movement_ && !complete_; }
    bool isComplete() const { return complete_; }

private:
    // Frames still to play after the blend took its share of this step.
    double advanceBlend(double frames);
    void advancePlayback(double frames, std::vector<AnimationEvent>& events);
    void reportFrameEvents(double from, double to, bool includeFrom,
                           std::vector<AnimationEvent>& events) const;
    void report(MovementEventType type, std::vector<AnimationEvent>& events) const;
    void updatePose();

    std::shared_ptr<const ArmatureData> data_;
    const MovementData* movement_ = nullptr;
    std::vector<BoneTransform> pose_;
    std::vector<BoneTransform> blendFrom_;
    std::vector<BoneTransform> scratch_;
    double position_ = 0;
    double blendElapsed_ = 0;
    double blendLength_ = 0;
    bool startPending_ = false;
    bool atSegmentStart_ = false;
    bool complete_ = false;
};

} // namespace engine
