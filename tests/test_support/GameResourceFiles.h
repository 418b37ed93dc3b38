// The build's generated resources, loaded for scenario tests as the loading scene loads them.
#pragma once

#include "core/ShapeConfig.h"
#include "engine/draw/BitmapFont.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/FileAccess.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::testing {

// Atlases and the shape catalogue, loaded once per process (the loading scene's work).
inline void loadGameResources(const std::string& root) {
    engine::FileAccess::getInstance().setResourceRoot(root);
    std::vector<std::string> atlases;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/Textures")) {
        if (entry.path().extension() == ".plist") {
            atlases.push_back("Textures/" + entry.path().filename().string());
        }
    }
    std::sort(atlases.begin(), atlases.end());
    for (const std::string& atlas : atlases) {
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
    }
    ShapeConfig::getInstance()->parse();
}

inline void unloadGameResources() {
    ShapeConfig::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::BitmapFontCache::destroyInstance();
}

} // namespace velmora::testing
