#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

enum class Atlas { Common0, Common1, Game0, Game1, Game2 };
inline constexpr int kAtlasCount = 5;
const char* atlasName(Atlas atlas);

// One atlas frame: its name and how to paint it.
struct FrameRecipe {
    std::string name;
    Atlas atlas;
    std::function<Canvas()> paint;
};

// One picture written as a file of its own, relative to the Resources root.
struct FileRecipe {
    std::string path;
    std::function<Canvas()> paint;
};

std::vector<FrameRecipe> boardFrames();
std::vector<FrameRecipe> gameScreenFrames();
std::vector<FrameRecipe> energyBallFrames();
std::vector<FrameRecipe> formFrames();
std::vector<FrameRecipe> homeFrames();
std::vector<FrameRecipe> effectFrames();
std::vector<FrameRecipe> allFrames();

std::vector<FileRecipe> loadingPictures();

} // namespace assetgen
