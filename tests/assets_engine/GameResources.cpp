/*
 * Points the engine's file access at the generated resources for the length of one test, then puts
 * the old root back and destroys the engine's singletons. The atlas loader relies on that root, so
 * it may run only after the set-up.
 */
#include "GameResources.h"

#include "AssetCatalog.h"
#include "engine/draw/BitmapFont.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileAccess.h"
#include "engine/scene/Director.h"
#include "engine/skeletal/ArmatureDataStore.h"

namespace velmora::testing {

void GameResourcesTest::SetUp() {
    // Has to be read before the next line replaces it, or the tear-down would restore the test's
    // own root.
    previousRoot_ = engine::FileAccess::getInstance().resourceRoot();
    engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
}

void GameResourcesTest::TearDown() {
    engine::FileAccess::getInstance().setResourceRoot(previousRoot_);
    engine::Audio::destroyInstance();
    engine::ArmatureDataStore::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::BitmapFontCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::Director::destroyInstance();
}

bool GameResourcesTest::loadAtlases() {
    bool all = true;
    for (const std::string& atlas : atlasNames()) {
        const std::string base = "Textures/" + atlas;
        // The load stands to the left of the "and", so the remaining atlases are still tried after
        // one has failed; the other way round, the first failure would skip them.
        all =
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(base + ".plist", base + ".png") &&
            all;
    }
    return all;
}

} // namespace velmora::testing
