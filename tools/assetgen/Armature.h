#pragma once

#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct Vec2 {
    double x = 0, y = 0;
};

struct Bone {
    std::string name;
    std::string parent; // empty: a root bone
    std::string frame;  // empty: a pure transform bone
    Vec2 position{0, 0};
    Vec2 scale{1, 1};
    double rotation = 0;
    int opacity = 255;
    bool additive = false;
};

struct Key {
    int frame = 0;
    std::optional<Vec2> position;
    std::optional<Vec2> scale;
    std::optional<double> rotation;
    std::optional<int> opacity;
    std::string easing = "linear";

    // Builders that read like the timeline they describe: at(20).move(0, 40).fade(0).
    Key& move(double x, double y);
    Key& size(double s);
    Key& size(double sx, double sy);
    Key& turn(double degrees);
    Key& fade(int value);
    Key& ease(const char* name);
};

Key at(int frame);

struct Track {
    std::string bone;
    std::vector<Key> keys;
};

struct FrameEvent {
    int frame = 0;
    std::string name;
};

struct Movement {
    std::string name;
    int duration = 0;
    bool loop = false;
    int blendTime = 0;
    std::vector<Track> tracks;
    std::vector<FrameEvent> events;
};

// A skeletal animation in Velmora's armature format (docs/animation-format.md).
struct Armature {
    std::string name;
    double frameRate = 60;
    std::vector<Bone> bones;
    std::vector<Movement> movements;

    std::string json() const;
};

} // namespace assetgen
