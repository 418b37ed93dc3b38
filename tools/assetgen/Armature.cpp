/*
 * Turns an armature into indented JSON text and implements the chainable setters that build keys.
 * json() walks the bones, then the movements, passing one writer down through the helpers. Each
 * helper writes a complete value or a key with its value, so whatever it opens it must also close,
 * or everything written after it nests wrongly. Names are written as they stand, without checking
 * that a parent or a track's bone exists.
 */
#include "Armature.h"

#include <cmath>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace assetgen {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Values are rounded to 1/1000 so the text stays short and stable.
void number(Writer& w, double value) {
    // For example 12.34567 becomes 12.346, while 2.0 is written as 2 and -0.0004 as plain 0,
    // because the integer cast drops the sign of a negative zero.
    const double rounded = std::round(value * 1000) / 1000;
    // The bound keeps the cast within the range of int; larger whole values are written as
    // doubles.
    if (rounded == std::floor(rounded) && std::abs(rounded) < 1e9)
        w.Int(static_cast<int>(rounded));
    else
        w.Double(rounded);
}

void pair(Writer& w, const char* key, Vec2 v) {
    w.Key(key);
    w.StartArray();
    number(w, v.x);
    number(w, v.y);
    w.EndArray();
}

// An empty parent or frame is left out, while the other properties are written even at their
// defaults.
void writeBone(Writer& w, const Bone& b) {
    w.StartObject();
    w.Key("name");
    w.String(b.name.c_str());
    if (!b.parent.empty()) {
        w.Key("parent");
        w.String(b.parent.c_str());
    }
    if (!b.frame.empty()) {
        w.Key("frame");
        w.String(b.frame.c_str());
    }
    pair(w, "position", b.position);
    pair(w, "scale", b.scale);
    w.Key("rotation");
    number(w, b.rotation);
    w.Key("opacity");
    w.Int(b.opacity);
    w.Key("additive");
    w.Bool(b.additive);
    w.EndObject();
}

// The tests ask whether a property was set, not whether it is zero: at(20).fade(0) writes frame 20
// and opacity 0, with no position, scale or rotation. A reader can then tell a held value from an
// explicit one.
void writeKey(Writer& w, const Key& k) {
    w.StartObject();
    w.Key("frame");
    w.Int(k.frame);
    if (k.position)
        pair(w, "position", *k.position);
    if (k.scale)
        pair(w, "scale", *k.scale);
    if (k.rotation) {
        w.Key("rotation");
        number(w, *k.rotation);
    }
    if (k.opacity) {
        w.Key("opacity");
        w.Int(*k.opacity);
    }
    if (k.easing != "linear") {
        w.Key("ease");
        w.String(k.easing.c_str());
    }
    w.EndObject();
}

void writeMovement(Writer& w, const Movement& m) {
    w.StartObject();
    w.Key("name");
    w.String(m.name.c_str());
    w.Key("duration");
    w.Int(m.duration);
    w.Key("loop");
    w.Bool(m.loop);
    w.Key("blendTime");
    w.Int(m.blendTime);
    w.Key("tracks");
    w.StartArray();
    for (const Track& t : m.tracks) {
        w.StartObject();
        w.Key("bone");
        w.String(t.bone.c_str());
        w.Key("keys");
        w.StartArray();
        for (const Key& k : t.keys)
            writeKey(w, k);
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.Key("events");
    w.StartArray();
    for (const FrameEvent& e : m.events) {
        w.StartObject();
        w.Key("frame");
        w.Int(e.frame);
        w.Key("name");
        w.String(e.name.c_str());
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

} // namespace

std::string Armature::json() const {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.SetIndent(' ', 2);
    w.StartObject();
    w.Key("format");
    w.String("velmora-armature");
    w.Key("version");
    w.Int(1);
    w.Key("name");
    w.String(name.c_str());
    w.Key("frameRate");
    number(w, frameRate);
    w.Key("bones");
    w.StartArray();
    for (const Bone& b : bones)
        writeBone(w, b);
    w.EndArray();
    w.Key("movements");
    w.StartArray();
    for (const Movement& m : movements)
        writeMovement(w, m);
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// Returns a temporary that the setters hand on by reference, so a chain must be copied into a Key
// or a list within the same expression.
Key at(int frame) {
    Key k;
    k.frame = frame;
    return k;
}

Key& Key::move(double x, double y) {
    position = Vec2{x, y};
    return *this;
}
Key& Key::size(double s) {
    return size(s, s);
}
Key& Key::size(double sx, double sy) {
    scale = Vec2{sx, sy};
    return *this;
}
Key& Key::turn(double degrees) {
    rotation = degrees;
    return *this;
}
Key& Key::fade(int value) {
    opacity = value;
    return *this;
}
Key& Key::ease(const char* name) {
    easing = name;
    return *this;
}

} // namespace assetgen
