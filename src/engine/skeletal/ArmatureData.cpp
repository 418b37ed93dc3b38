/*
 * Looks up poses and movements in loaded armature data. A movement's pose is put together from its
 * bone tracks, and each track interpolates between the two keys around the frame asked for.
 * Nothing here changes the data, so several armatures can sample the same copy.
 */
#include "engine/skeletal/ArmatureData.h"

#include <algorithm>

namespace engine {

BoneTransform BoneTrack::sample(float frame) const {
    if (frame <= keys.front().frame) {
        return keys.front().pose;
    }
    if (frame >= keys.back().frame) {
        return keys.back().pose;
    }
    // The early returns above ensure that a key exists on both sides. With keys at 0 and 10 and
    // frame 4, next is the key at 10 and t is 0.4, shaped by the ease of the key at 0.
    const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                       [](float f, const Keyframe& key) { return f < key.frame; });
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    const float span = to.frame - from.frame;
    const float t = span > 0 ? (frame - from.frame) / span : 1.0f;
    return interpolate(from.pose, to.pose, applyEase(from.ease, t));
}

void MovementData::samplePose(float frame, const std::vector<BoneData>& bones,
                              std::vector<BoneTransform>& out) const {
    out.resize(bones.size());
    // Every entry is reset first, since `out` may still hold an earlier pose and a bone without a
    // track would keep it.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        out[i] = bones[i].rest;
    }
    for (const BoneTrack& track : tracks) {
        out[static_cast<std::size_t>(track.bone)] = track.sample(frame);
    }
}

const MovementData* ArmatureData::findMovement(std::string_view movementName) const {
    for (const MovementData& movement : movements) {
        if (movement.name == movementName) {
            return &movement;
        }
    }
    return nullptr;
}

} // namespace engine
