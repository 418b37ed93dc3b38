/*
 * Plays one movement at a time and turns elapsed seconds into frames, events and a pose. A step
 * first feeds its frames to the blend, if one is running, and only what is left over moves the
 * playback position. Moving the position reports the keyed events it passes and the ends it
 * reaches, and the pose is sampled last. play() resets all of this state, so a movement can be
 * restarted or replaced at any moment, also halfway through a blend.
 */
#include "engine/skeletal/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame arithmetic tolerance: 1/60 s steps at 60 frames per second do not add up exactly.
constexpr double kFrameEpsilon = 1e-4;

} // namespace

ArmatureAnimation::ArmatureAnimation(std::shared_ptr<const ArmatureData> data) : data_(std::move(data)) {
    pose_.reserve(data_->bones.size());
    for (const BoneData& bone : data_->bones) {
        pose_.push_back(bone.rest);
    }
}

bool ArmatureAnimation::play(std::string_view movementName) {
    const MovementData* movement = data_->findMovement(movementName);
    if (!movement) {
        return false;
    }
    // A first movement starts at once; later ones blend from the pose the previous one left.
    const bool blend = movement_ && movement->blendTime > 0;
    // Points into the movement list of data_, which the shared pointer keeps alive. It is set
    // after the blend test above, which needs to know whether a movement came before.
    movement_ = movement;
    position_ = 0;
    startPending_ = true;
    atSegmentStart_ = true;
    complete_ = false;
    blendElapsed_ = 0;
    blendLength_ = blend ? movement->blendTime : 0;
    if (blend) {
        // Must come before updatePose(), which overwrites pose_. If a blend was still running, its
        // mixed pose becomes the new starting point.
        blendFrom_ = pose_;
    }
    updatePose();
    return true;
}

void ArmatureAnimation::advance(float dt, std::vector<AnimationEvent>& events) {
    if (!movement_) {
        return;
    }
    // Start is reported even by a step of zero length, and ahead of the other events of the step.
    if (startPending_) {
        startPending_ = false;
        report(MovementEventType::Start, events);
    }
    if (complete_ || !(dt > 0)) {
        return;
    }
    const double frames = advanceBlend(static_cast<double>(dt) * data_->frameRate);
    if (frames > 0) {
        advancePlayback(frames, events);
    }
    updatePose();
}

// While the blend lasts it takes the whole step and returns 0, so the movement waits at frame 0.
// With 5 frames of blend, 4 elapsed and a step of 3, the blend ends and 2 frames are left to play.
double ArmatureAnimation::advanceBlend(double frames) {
    if (blendLength_ <= 0) {
        return frames;
    }
    blendElapsed_ += frames;
    if (blendElapsed_ + kFrameEpsilon < blendLength_) {
        return 0;
    }
    const double rest = blendElapsed_ - blendLength_;
    blendLength_ = 0;
    return rest;
}

// Splits the step at each end of the movement. With duration 30, position 28 and a step of 5, a
// looping movement reports the events after 28 up to 30, then LoopComplete, then those from 0 to
// 3, and stops at 3. One that does not loop stops at 30 with Complete and drops the rest.
void ArmatureAnimation::advancePlayback(double frames, std::vector<AnimationEvent>& events) {
    const double duration = movement_->duration;
    // After a long stall a looping movement reports a few wraps, not thousands.
    constexpr double kMostWrapsPerStep = 4;
    if (movement_->loop) {
        frames = std::min(frames, duration * kMostWrapsPerStep);
    }
    double target = position_ + frames;
    while (target + kFrameEpsilon >= duration) {
        reportFrameEvents(position_, duration, atSegmentStart_, events);
        if (!movement_->loop) {
            position_ = duration;
            complete_ = true;
            report(MovementEventType::Complete, events);
            return;
        }
        report(MovementEventType::LoopComplete, events);
        target = std::max(0.0, target - duration);
        position_ = 0;
        // The next stretch starts on frame 0 itself, so an event keyed there must be included
        // again after each wrap.
        atSegmentStart_ = true;
    }
    reportFrameEvents(position_, target, atSegmentStart_, events);
    position_ = target;
    atSegmentStart_ = false;
}

void ArmatureAnimation::reportFrameEvents(double from, double to, bool includeFrom,
                                          std::vector<AnimationEvent>& events) const {
    for (const FrameEventData& event : movement_->events) {
        const double frame = event.frame;
        // The start is normally left out because the previous step already reported it; the
        // tolerance keeps rounding from reporting an event twice or missing it. Only a fresh start
        // or a wrap includes it.
        const bool afterFrom = includeFrom ? frame + kFrameEpsilon >= from : frame > from + kFrameEpsilon;
        if (afterFrom && frame <= to + kFrameEpsilon) {
            AnimationEvent out;
            out.kind = AnimationEvent::Kind::Frame;
            out.movement = movement_->name;
            out.frameEvent = event.name;
            out.frame = static_cast<int>(std::lround(frame));
            events.push_back(std::move(out));
        }
    }
}

void ArmatureAnimation::report(MovementEventType type, std::vector<AnimationEvent>& events) const {
    AnimationEvent out;
    out.kind = AnimationEvent::Kind::Movement;
    out.movementType = type;
    out.movement = movement_->name;
    events.push_back(std::move(out));
}

void ArmatureAnimation::updatePose() {
    if (!movement_) {
        return;
    }
    // Mixes the saved pose with frame 0 of the new movement: 4 frames into a blend of 10, t is
    // 0.4.
    if (blendLength_ > 0) {
        movement_->samplePose(0, data_->bones, scratch_);
        const float t = static_cast<float>(blendElapsed_ / blendLength_);
        for (std::size_t i = 0; i < pose_.size(); ++i) {
            pose_[i] = interpolate(blendFrom_[i], scratch_[i], t);
        }
        return;
    }
    movement_->samplePose(static_cast<float>(position_), data_->bones, pose_);
}

} // namespace engine
