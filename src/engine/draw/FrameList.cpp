/*
 * Turns an atlas property list into named sprite frames. Each entry goes through readFields, which
 * picks a reader by the keys present and fills a common FrameFields, then through fitsTexture, and
 * only then becomes a SpriteFrame. A bad entry is logged and skipped without affecting the rest.
 * The readers for formats that store geometry as strings share numbersIn to pull the numbers out.
 */
#include "engine/draw/FrameList.h"

#include "engine/base/Log.h"

#include <cstdlib>

namespace engine {

namespace {

// The common result of the format readers; what a format does not carry keeps its default, such as
// rotated for format 0 and aliases for all but format 3.
struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

// A rectangle is essential, so anything but exactly four numbers fails the entry. Points and sizes
// are lenient and fall back to their default value instead.
bool readRect(const PropertyList& value, Rect& out) {
    const std::vector<float> n = numbersIn(value.asString());
    if (n.size() != 4) {
        return false;
    }
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

Vec2 readPoint(const PropertyList& value) {
    const std::vector<float> n = numbersIn(value.asString());
    return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size readSize(const PropertyList& value) {
    const std::vector<float> n = numbersIn(value.asString());
    return n.size() == 2 ? Size(n[0], n[1]) : Size();
}

bool readFormat0(const PropertyList& entry, FrameFields& out) {
    if (!entry.contains("x") || !entry.contains("width")) {
        return false;
    }
    out.rect =
        Rect(entry["x"].asFloat(), entry["y"].asFloat(), entry["width"].asFloat(), entry["height"].asFloat());
    out.offset = Vec2(entry["offsetX"].asFloat(), entry["offsetY"].asFloat());
    // Negative original sizes are accepted and used by magnitude: -30 becomes 30.
    out.originalSize =
        Size(std::abs(entry["originalWidth"].asFloat()), std::abs(entry["originalHeight"].asFloat()));
    return true;
}

bool readFormat2(const PropertyList& entry, FrameFields& out) {
    if (!readRect(entry["frame"], out.rect)) {
        return false;
    }
    out.rotated = entry["rotated"].asBool();
    out.offset = readPoint(entry["offset"]);
    out.originalSize = readSize(entry["sourceSize"]);
    return true;
}

bool readFormat3(const PropertyList& entry, FrameFields& out) {
    if (!readRect(entry["textureRect"], out.rect)) {
        return false;
    }
    out.rotated = entry["textureRotated"].asBool();
    out.offset = readPoint(entry["spriteOffset"]);
    out.originalSize = readSize(entry["spriteSourceSize"]);
    for (const PropertyList& alias : entry["aliases"].asArray()) {
        if (alias.isString()) {
            out.aliases.push_back(alias.asString());
        }
    }
    return true;
}

// The format is told by the keys of each entry, so a list whose metadata is missing still loads.
bool readFields(const PropertyList& entry, FrameFields& out) {
    // The order of the tests matters only for an entry with both keys: textureRect wins over
    // frame.
    if (entry.contains("textureRect")) {
        return readFormat3(entry, out);
    }
    if (entry.contains("frame")) {
        return readFormat2(entry, out);
    }
    return readFormat0(entry, out);
}

bool fitsTexture(const FrameFields& fields, const Texture2D& texture) {
    // The rectangle gives the size of the upright picture, while a rotated frame lies in the
    // texture with its sides swapped. A rotated 30 × 20 frame at x = 2 takes up 20 pixels across,
    // so the texture must be at least 22 wide.
    const Size stored =
        fields.rotated ? Size(fields.rect.size.height, fields.rect.size.width) : fields.rect.size;
    return fields.rect.minX() >= 0 && fields.rect.minY() >= 0 && stored.width > 0 && stored.height > 0 &&
           fields.rect.minX() + stored.width <= texture.pixelsWide() &&
           fields.rect.minY() + stored.height <= texture.pixelsHigh();
}

} // namespace

std::vector<float> numbersIn(std::string_view text) {
    std::vector<float> numbers;
    // strtof needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string copy(text);
    const char* p = copy.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // A sign or dot that starts no number leaves end at p; the scan then steps over that
            // character, so the loop still moves forward.
            if (end != p) {
                numbers.push_back(value);
                p = end;
                continue;
            }
        }
        ++p;
    }
    return numbers;
}

std::vector<NamedFrame> parseFrameList(const PropertyList& document, const RefPtr<Texture2D>& texture) {
    std::vector<NamedFrame> frames;
    if (!texture) {
        return frames;
    }
    for (const auto& [name, entry] : document["frames"].asDictionary()) {
        FrameFields fields;
        // The order is needed: the fields can be read only from a dictionary, and the bounds can
        // be checked only once they are filled.
        if (!entry.isDictionary() || !readFields(entry, fields) || !fitsTexture(fields, *texture)) {
            logWarning("frame list: skipping frame " + name);
            continue;
        }
        RefPtr<SpriteFrame> frame =
            SpriteFrame::create(texture, fields.rect, fields.rotated, fields.offset, fields.originalSize);
        frames.push_back({name, frame});
        // Aliases become further entries pointing to the same SpriteFrame, placed right after the
        // main name. Duplicate names are not filtered out here.
        for (std::string& alias : fields.aliases) {
            frames.push_back({std::move(alias), frame});
        }
    }
    return frames;
}

std::string frameListTextureName(const PropertyList& document) {
    const PropertyList& metadata = document["metadata"];
    std::string name = metadata["realTextureFileName"].asString();
    // The textureFileName key is consulted only when realTextureFileName yields nothing.
    if (name.empty()) {
        name = metadata["textureFileName"].asString();
    }
    return name;
}

} // namespace engine
