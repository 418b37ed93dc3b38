/*
 * Turns armature JSON into ArmatureData, checking it on the way so that playback can rely on its
 * indexes, order and ranges. Small readers fetch single members and treat one of the wrong type
 * like a missing one. Bones are read first, because tracks name their bone and are stored with its
 * index. A bad bone rejects the whole document, while a bad movement, track, key or event is left
 * out and the rest is kept. All values are copied out, so the result does not depend on the JSON
 * document.
 */
#include "engine/skeletal/ArmatureData.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <rapidjson/document.h>

namespace engine {

namespace {

using Json = rapidjson::Value;

// Like the readers below, needs `object` to be a JSON object, because FindMember may not be called
// on other values; callers check IsObject() first.
std::optional<float> number(const Json& object, const char* key) {
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsNumber()) {
        return std::nullopt;
    }
    const double value = it->value.GetDouble();
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// Takes only an array of exactly two numbers; one with a single number or three counts as missing.
std::optional<Vec2> pair(const Json& object, const char* key) {
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsArray() || it->value.Size() != 2 ||
        !it->value[0].IsNumber() || !it->value[1].IsNumber()) {
        return std::nullopt;
    }
    return Vec2(it->value[0].GetFloat(), it->value[1].GetFloat());
}

std::string text(const Json& object, const char* key) {
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString())
                                                            : std::string();
}

// Only a JSON true counts; the number 1 or the string "true" reads as false.
bool flag(const Json& object, const char* key) {
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

// The pointer leads into the parsed document and is valid only as long as that lives.
const Json* array(const Json& object, const char* key) {
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
}

// Missing members keep the values of `base`.
BoneTransform readTransform(const Json& object, BoneTransform base) {
    base.position = pair(object, "position").value_or(base.position);
    base.scale = pair(object, "scale").value_or(base.scale);
    base.rotation = number(object, "rotation").value_or(base.rotation);
    // Limits the value to the range that Armature divides by 255: 300 becomes 255 and -5 becomes
    // 0.
    base.opacity = std::clamp(number(object, "opacity").value_or(base.opacity), 0.0f, 255.0f);
    return base;
}

// Gives -1 for an unknown name. While readBones is still running, it sees only the bones listed so
// far.
int findBone(const std::vector<BoneData>& bones, std::string_view name) {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Names must be present and unique, since parents and tracks refer to bones by name. On failure
// `bones` may be partly filled, and the caller then drops the whole armature.
bool readBones(const Json& list, std::vector<BoneData>& bones) {
    for (const Json& entry : list.GetArray()) {
        if (!entry.IsObject()) {
            return false;
        }
        BoneData bone;
        bone.name = text(entry, "name");
        if (bone.name.empty() || findBone(bones, bone.name) >= 0) {
            return false;
        }
        const std::string parent = text(entry, "parent");
        if (!parent.empty()) {
            // Searching only the bones already read forces parents to come before their children.
            // That rules out cycles and a bone being its own parent, and it lets Armature compute
            // all transforms in one pass.
            bone.parent = findBone(bones, parent);
            if (bone.parent < 0) {
                return false;
            }
        }
        bone.frame = text(entry, "frame");
        bone.rest = readTransform(entry, BoneTransform{});
        bone.additive = flag(entry, "additive");
        bones.push_back(std::move(bone));
    }
    return true;
}

// Gives nothing when the bone is unknown or no key has a usable frame, so a track that is returned
// has at least one key, as BoneTrack::sample needs.
std::optional<BoneTrack> readTrack(const Json& entry, const std::vector<BoneData>& bones) {
    const Json* keys = entry.IsObject() ? array(entry, "keys") : nullptr;
    const int bone = keys ? findBone(bones, text(entry, "bone")) : -1;
    if (bone < 0) {
        return std::nullopt;
    }
    // Pairs a key's frame with its JSON, so keys can be sorted before their values are read.
    struct Source {
        float frame;
        const Json* key;
    };
    std::vector<Source> sources;
    for (const Json& key : keys->GetArray()) {
        if (const std::optional<float> frame = key.IsObject() ? number(key, "frame") : std::nullopt) {
            sources.push_back({*frame, &key});
        }
    }
    if (sources.empty()) {
        return std::nullopt;
    }
    // Values carry forward in time order; keys of equal frames keep their file order.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const Source& a, const Source& b) { return a.frame < b.frame; });
    BoneTrack track;
    track.bone = bone;
    // The first key fills its gaps from the bone's rest pose.
    BoneTransform previous = bones[static_cast<std::size_t>(bone)].rest;
    for (const Source& source : sources) {
        // Each key builds on the one before: if the key at 0 sets rotation 30 and the key at 10
        // sets only opacity, the second has rotation 30 too. The ease is not carried over.
        previous = readTransform(*source.key, previous);
        track.keys.push_back(
            {source.frame, previous, easeFromName(text(*source.key, "ease")).value_or(Ease::Linear)});
    }
    return track;
}

std::optional<MovementData> readMovement(const Json& entry, const std::vector<BoneData>& bones) {
    if (!entry.IsObject()) {
        return std::nullopt;
    }
    MovementData movement;
    movement.name = text(entry, "name");
    const std::optional<float> duration = number(entry, "duration");
    // A duration of at least 1 matters to looping playback, which subtracts it on each wrap; with
    // 0 that loop would never end.
    if (movement.name.empty() || !duration || *duration < 1) {
        return std::nullopt;
    }
    movement.duration = *duration;
    movement.loop = flag(entry, "loop");
    // A negative blend time becomes 0, which means no blend.
    movement.blendTime = std::max(0.0f, number(entry, "blendTime").value_or(0));
    if (const Json* tracks = array(entry, "tracks")) {
        for (const Json& track : tracks->GetArray()) {
            // A track that cannot be read is skipped, and its bone stays at rest in this movement.
            if (std::optional<BoneTrack> read = readTrack(track, bones)) {
                movement.tracks.push_back(std::move(*read));
            }
        }
    }
    if (const Json* events = array(entry, "events")) {
        for (const Json& event : events->GetArray()) {
            const std::optional<float> frame = event.IsObject() ? number(event, "frame") : std::nullopt;
            const std::string name = event.IsObject() ? text(event, "name") : std::string();
            if (frame && !name.empty()) {
                movement.events.push_back({*frame, name});
            }
        }
    }
    // Playback reports events in list order, so they must be sorted by frame; those on the same
    // frame keep their file order.
    std::stable_sort(movement.events.begin(), movement.events.end(),
                     [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    return movement;
}

} // namespace

std::shared_ptr<const ArmatureData> parseArmatureJson(std::string_view source) {
    rapidjson::Document document;
    // The length is passed along because a string_view need not end in a null character.
    document.Parse(source.data(), source.size());
    // The order matters: members may be looked up only once parsing has succeeded and the root is
    // known to be an object. A missing version is rejected like a wrong one.
    if (document.HasParseError() || !document.IsObject() || text(document, "format") != "velmora-armature" ||
        number(document, "version") != 1.0f) {
        return nullptr;
    }
    auto data = std::make_shared<ArmatureData>();
    data->name = text(document, "name");
    data->frameRate = number(document, "frameRate").value_or(60);
    // Zero or a negative rate would stop time or run it backwards, so both fall back to 60.
    if (!(data->frameRate > 0)) {
        data->frameRate = 60;
    }
    const Json* bones = array(document, "bones");
    // An empty bone list is accepted, but a missing one is not.
    if (data->name.empty() || !bones || !readBones(*bones, data->bones)) {
        return nullptr;
    }
    if (const Json* movements = array(document, "movements")) {
        for (const Json& entry : movements->GetArray()) {
            std::optional<MovementData> movement = readMovement(entry, data->bones);
            // Of several movements with the same name the first is kept.
            if (movement && !data->findMovement(movement->name)) {
                data->movements.push_back(std::move(*movement));
            }
        }
    }
    return data;
}

} // namespace engine
