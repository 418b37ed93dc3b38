#pragma once

#include <string>
#include <vector>

namespace velmora::testing {

// The frames, files and fixed sizes the game relies on, written out independently of the
// generator so that a frame it forgets is noticed.
std::vector<std::string> requiredFrames();
std::vector<std::string> loadingFiles();
std::vector<std::string> soundNames();
std::vector<std::string> particleFiles();
std::vector<std::string> animationNames();
std::vector<std::string> atlasNames();

// A bitmap font and the characters the game writes with it.
struct FontSet {
    std::string name;
    std::string characters;
};
std::vector<FontSet> fontSets();

struct ExactSize {
    std::string frame;
    int width;
    int height;
};
std::vector<ExactSize> exactSizes();

// A frame drawn as a nine-slice, with the centre rectangle its users stretch.
struct NineSlice {
    std::string frame;
    double x, y, w, h;
};
std::vector<NineSlice> nineSlices();

// Expands "name_%d.png" for first..last.
std::vector<std::string> numbered(const std::string& pattern, int first, int last);

} // namespace velmora::testing
