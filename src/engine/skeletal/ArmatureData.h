#pragma once

#include "engine/skeletal/BoneTransform.h"
#include "engine/skeletal/Ease.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;   // index of an earlier bone, or -1 for a root bone
    std::string frame; // atlas frame name; empty for a pure transform bone
    BoneTransform rest;
    bool additive = false;
};

// A key holds the bone's whole pose: properties a file leaves out are filled in when it is read.
struct Keyframe {
    float frame = 0;
    BoneTransform pose;
    Ease ease = Ease::Linear;
};

struct BoneTrack {
    int bone = 0;
    std::vector<Keyframe> keys; // ascending frames, never empty

    BoneTransform sample(float frame) const;
};

struct FrameEventData {
    float frame = 0;
    std::string name;
};

struct MovementData {
    std::string name;
    float duration = 1; // frames, at least 1
    bool loop = false;
    float blendTime = 0; // frames
    std::vector<BoneTrack> tracks;
    std::vector<FrameEventData> events; // ascending frames

    // Pose of every bone at a frame; bones without a track keep their rest pose.
    void samplePose(float frame, const std::vector<BoneData>& bones, std::vector<BoneTransform>& out) const;
};

struct ArmatureData {
    std::string name;
    float frameRate = 60;
    std::vector<BoneData> bones; // draw order
    std::vector<MovementData> movements;

    const MovementData* findMovement(std::string_view movementName) const;
};

// Reads one `.ExportJson` document; null when it is not a valid armature of the supported version.
std::shared_ptr<const ArmatureData> parseArmatureJson(std::string_view text);

} // namespace engine
