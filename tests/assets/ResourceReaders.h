#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

std::filesystem::path resources();

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct AtlasFrame {
    std::string atlas;
    Rect frame;
    int sourceWidth = 0, sourceHeight = 0;
    bool rotated = false;
};

struct AtlasList {
    int format = 0;
    int width = 0, height = 0;
    std::string textureFileName;
    std::map<std::string, AtlasFrame> frames;
};

// Reads a frame list ("frames" + "metadata" property list); nothing when it cannot be read.
std::optional<AtlasList> readAtlasList(const std::filesystem::path& plist, const std::string& atlasName);
// "{{x,y},{w,h}}" and "{w,h}".
std::optional<Rect> parseRect(const std::string& text);
std::optional<std::pair<int, int>> parsePair(const std::string& text);

// Top-level dictionary of a property list as key → text of the value element (numbers, strings).
std::map<std::string, std::string> readPlistScalars(const std::filesystem::path& plist);

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    unsigned char alphaAt(int x, int y) const {
        return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
    }
    const unsigned char* pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};
std::optional<Image> readPng(const std::filesystem::path& png);

struct FontChar {
    int id = 0, x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};
struct BitmapFontFile {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::string pageFile;
    std::map<int, FontChar> chars;
};
std::optional<BitmapFontFile> readFnt(const std::filesystem::path& fnt);

struct SoundInfo {
    int channels = 0, sampleRate = 0;
    double seconds = 0;
    float peak = 0;
};
std::optional<SoundInfo> readOgg(const std::filesystem::path& ogg);

std::string readText(const std::filesystem::path& file);

// Every frame name of the five atlases.
std::map<std::string, AtlasFrame> allAtlasFrames();

} // namespace velmora::testing
