/*
 * Keeps sprite frames by name and fills itself from atlas frame lists. The loading overloads feed
 * one another: the path-only one finds the texture's path, the next loads that texture, and the
 * last parses the list and registers its frames. A second set remembers which lists were loaded.
 */
#include "engine/draw/SpriteFrameCache.h"

#include "engine/draw/FileData.h"
#include "engine/draw/FrameList.h"
#include "engine/draw/PropertyList.h"
#include "engine/draw/ResourcePath.h"
#include "engine/draw/TextureCache.h"

#include <memory>

namespace engine {

namespace {

// The slot outlives the cache it holds, so getInstance() after destroyInstance() builds a fresh,
// empty one.
std::unique_ptr<SpriteFrameCache>& instanceSlot() {
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}

// A dot counts only after the last slash: "ui/list.plist" becomes "ui/list.png", but "v1.2/list"
// becomes "v1.2/list.png".
std::string withPngExtension(const std::string& plistPath) {
    const std::size_t dot = plistPath.find_last_of('.');
    const std::size_t slash = plistPath.find_last_of('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plistPath.substr(0, dot) : plistPath) + ".png";
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    std::unique_ptr<SpriteFrameCache>& instance = instanceSlot();
    if (!instance) {
        instance.reset(new SpriteFrameCache());
    }
    return *instance;
}

void SpriteFrameCache::destroyInstance() {
    instanceSlot().reset();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, Texture2D* texture) {
    if (!texture) {
        return false;
    }
    const std::optional<PropertyList> document = PropertyList::loadFile(resolveResourcePath(plistPath));
    if (!document || !document->isDictionary()) {
        return false;
    }
    for (NamedFrame& entry : parseFrameList(*document, RefPtr<Texture2D>(texture))) {
        frames_.insert_or_assign(std::move(entry.name), std::move(entry.frame));
    }
    // Stored as the caller wrote it, not resolved, so isSpriteFramesWithFileLoaded must be asked
    // with the same spelling.
    loadedFiles_.insert(plistPath);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath) {
    RefPtr<Texture2D> texture = TextureCache::getInstance().addImage(texturePath);
    return addSpriteFramesWithFile(plistPath, texture.get());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    // Read here just for the texture's name; the overload that registers the frames reads the list
    // again.
    const std::optional<PropertyList> document = PropertyList::loadFile(resolveResourcePath(plistPath));
    if (!document) {
        return false;
    }
    const std::string named = frameListTextureName(*document);
    const std::string texturePath =
        named.empty() ? withPngExtension(plistPath) : directoryOf(plistPath) + named;
    return addSpriteFramesWithFile(plistPath, texturePath);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
    return loadedFiles_.contains(plistPath);
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
    if (frame) {
        frames_.insert_or_assign(name, std::move(frame));
    }
}

// The pointer is borrowed from the cache's reference. Take a RefPtr to keep the frame beyond its
// removal or replacement.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    const auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

// Leaves the record of loaded lists alone, unlike removeSpriteFrames().
void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    const auto it = frames_.find(name);
    if (it != frames_.end()) {
        frames_.erase(it);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // Cleared together with the frames, so that no list is reported as loaded once its frames are
    // gone.
    loadedFiles_.clear();
}

} // namespace engine
