/*
 * Turns property lists, PNG pictures, bitmap font descriptions and Ogg sounds into plain structs
 * the tests can inspect. A file that cannot be opened or decoded gives an empty result, while a
 * missing or malformed field keeps its default, so that the test's own check on the value fails.
 * The atlas reader is built from the small property list helpers and the two brace parsers, and a
 * last function merges the frames of all atlases into one map.
 */
#include "ResourceReaders.h"

#include "AssetCatalog.h"

#include <tinyxml2.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <stb_image.h>
#include <stb_vorbis.h>

namespace velmora::testing {

std::filesystem::path resources() {
    return VELMORA_RESOURCES;
}

// Binary mode keeps the bytes unchanged for comparisons. A file that cannot be opened gives an
// empty string.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole text must match, without spaces: "{{2,4},{64,32}}" gives x 2, y 4, w 64, h 32. A
// negative position is accepted, a negative size is not.
std::optional<Rect> parseRect(const std::string& text) {
    static const std::regex pattern(R"(^\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}$)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern))
        return std::nullopt;
    return Rect{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

std::optional<std::pair<int, int>> parsePair(const std::string& text) {
    static const std::regex pattern(R"(^\{(-?\d+),(-?\d+)\}$)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern))
        return std::nullopt;
    return std::pair{std::stoi(m[1]), std::stoi(m[2])};
}

namespace {

// A property list dictionary is a flat row of siblings in which each key is followed by its value,
// so the value is the next element of whatever kind. A null dictionary gives null, which lets
// lookups be chained without checks.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const char* key) {
    for (const tinyxml2::XMLElement* e = dict ? dict->FirstChildElement("key") : nullptr; e;
         e = e->NextSiblingElement("key"))
        if (e->GetText() && std::string(e->GetText()) == key)
            return e->NextSiblingElement();
    return nullptr;
}

// A null or empty element gives an empty string, which the parsers reject and atoi reads as 0.
std::string textOf(const tinyxml2::XMLElement* e) {
    return e && e->GetText() ? e->GetText() : "";
}

} // namespace

std::optional<AtlasList> readAtlasList(const std::filesystem::path& plist, const std::string& atlasName) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(plist.c_str()) != tinyxml2::XML_SUCCESS)
        return std::nullopt;
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* top = root ? root->FirstChildElement("dict") : nullptr;
    const tinyxml2::XMLElement* frames = valueOf(top, "frames");
    const tinyxml2::XMLElement* metadata = valueOf(top, "metadata");
    if (!frames || !metadata)
        return std::nullopt;
    AtlasList list;
    list.format = std::atoi(textOf(valueOf(metadata, "format")).c_str());
    list.textureFileName = textOf(valueOf(metadata, "textureFileName"));
    // When the text does not parse, width and height stay 0 and cannot match a real picture.
    if (auto size = parsePair(textOf(valueOf(metadata, "size"))))
        std::tie(list.width, list.height) = *size;
    for (const tinyxml2::XMLElement* key = frames->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* dict = key->NextSiblingElement("dict");
        AtlasFrame f;
        f.atlas = atlasName;
        if (auto r = parseRect(textOf(valueOf(dict, "frame"))))
            f.frame = *r;
        if (auto s = parsePair(textOf(valueOf(dict, "sourceSize"))))
            std::tie(f.sourceWidth, f.sourceHeight) = *s;
        const tinyxml2::XMLElement* rotated = valueOf(dict, "rotated");
        // A property list writes a boolean as an element named true or false without any text, so
        // the name is tested.
        f.rotated = rotated && std::string(rotated->Name()) == "true";
        // When a name occurs twice in one list, the later frame replaces the earlier.
        list.frames[textOf(key)] = f;
    }
    return list;
}

std::map<std::string, std::string> readPlistScalars(const std::filesystem::path& plist) {
    std::map<std::string, std::string> values;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(plist.c_str()) != tinyxml2::XML_SUCCESS)
        return values;
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* dict = root ? root->FirstChildElement("dict") : nullptr;
    for (const tinyxml2::XMLElement* key = dict ? dict->FirstChildElement("key") : nullptr; key;
         key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        // Nested dictionaries and booleans carry no text of their own, so they appear with an
        // empty string; their keys still count as present.
        if (value)
            values[textOf(key)] = textOf(value);
    }
    return values;
}

std::optional<Image> readPng(const std::filesystem::path& png) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the decoder expand grey or RGB files to RGBA, the layout that
    // Image indexes by. The file's own channel count is received but not used.
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 4);
    if (!data)
        return std::nullopt;
    // The pixels are copied so that the decoder's buffer can be freed at once. The cast comes
    // first so the byte count is computed in size_t and not in int.
    Image image{w, h, std::vector<unsigned char>(data, data + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

std::optional<BitmapFontFile> readFnt(const std::filesystem::path& fnt) {
    std::ifstream in(fnt);
    if (!in)
        return std::nullopt;
    BitmapFontFile font;
    // The key must stand at the start of the line or after a space, so x is not found inside max=.
    // The quoted form is tried first, which lets a file name contain spaces, and its quotes are
    // then removed. A missing key gives an empty string, which number() turns into 0.
    auto field = [](const std::string& line, const std::string& name) -> std::string {
        const std::regex pattern("(?:^| )" + name + "=(\"[^\"]*\"|\\S+)");
        std::smatch m;
        if (!std::regex_search(line, m, pattern))
            return "";
        std::string v = m[1];
        if (v.size() >= 2 && v.front() == '"')
            v = v.substr(1, v.size() - 2);
        return v;
    };
    auto number = [&](const std::string& line, const std::string& name) {
        return std::atoi(field(line, name).c_str());
    };
    std::string line;
    while (std::getline(in, line)) {
        // Finding the word at position 0 means that the line starts with it. The trailing space
        // matters for "char ", which would otherwise also accept the "chars count=" line.
        if (line.rfind("common ", 0) == 0) {
            font.lineHeight = number(line, "lineHeight");
            font.base = number(line, "base");
            font.scaleW = number(line, "scaleW");
            font.scaleH = number(line, "scaleH");
            font.pages = number(line, "pages");
        } else if (line.rfind("page ", 0) == 0) {
            font.pageFile = field(line, "file");
        } else if (line.rfind("char ", 0) == 0) {
            // The values are in the order of FontChar's members, so the two must change together.
            FontChar c{number(line, "id"),      number(line, "x"),       number(line, "y"),
                       number(line, "width"),   number(line, "height"),  number(line, "xoffset"),
                       number(line, "yoffset"), number(line, "xadvance")};
            font.chars[c.id] = c;
        }
    }
    return font;
}

std::optional<SoundInfo> readOgg(const std::filesystem::path& ogg) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_filename(ogg.c_str(), &error, nullptr);
    if (!v)
        return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    SoundInfo sound;
    sound.channels = info.channels;
    sound.sampleRate = static_cast<int>(info.sample_rate);
    std::vector<float> buffer(4096);
    long total = 0;
    for (;;) {
        // The result is the number of samples per channel and the buffer size is a count of
        // floats: 4096 floats hold 2048 stereo samples. Zero marks the end of the sound.
        const int n = stb_vorbis_get_samples_float_interleaved(v, info.channels, buffer.data(),
                                                               static_cast<int>(buffer.size()));
        if (n <= 0)
            break;
        total += n;
        // Samples of all channels lie interleaved, so n is multiplied by the channel count to
        // visit each one.
        for (int i = 0; i < n * info.channels; ++i)
            sound.peak = std::max(sound.peak, std::abs(buffer[static_cast<std::size_t>(i)]));
    }
    stb_vorbis_close(v);
    // The total counts samples per channel, so the channel count plays no part: 22050 samples at
    // 44100 Hz last 0.5 s.
    sound.seconds = static_cast<double>(total) / sound.sampleRate;
    return sound;
}

std::map<std::string, AtlasFrame> allAtlasFrames() {
    std::map<std::string, AtlasFrame> all;
    for (const std::string& atlas : atlasNames())
        if (auto list = readAtlasList(resources() / "Textures" / (atlas + ".plist"), atlas))
            all.insert(list->frames.begin(), list->frames.end());
    return all;
}

} // namespace velmora::testing
