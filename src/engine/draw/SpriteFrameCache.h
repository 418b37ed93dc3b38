#pragma once

#include "engine/base/RefPtr.h"
#include "engine/draw/SpriteFrame.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// Every sprite frame registered by name. Frames are added from atlas frame lists against a texture
// that is already loaded; a name added twice keeps the later frame.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    static void destroyInstance();

    // Registers the frames of the list at `plistPath` cut from `texture`. False (and nothing added)
    // when the list cannot be read or the texture is null.
    bool addSpriteFramesWithFile(const std::string& plistPath, Texture2D* texture);
    // The same against the texture cache's texture of that file (loaded now if it is not there yet).
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath);
    // The texture is the one the list's metadata names, next to the list, else the list's name with
    // ".png".
    bool addSpriteFramesWithFile(const std::string& plistPath);
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;

    void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);
    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;

    void removeSpriteFrameByName(std::string_view name);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
    std::set<std::string> loadedFiles_;
};

} // namespace engine
