#include "engine/window/ApplicationLifetime.h"

#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"

namespace engine {

void finishApplication(std::unique_ptr<Application> application, bool keepTextures) {
    if (Director* director = Director::getInstanceIfExists()) {
        director->end();
        director->mainLoop(0);
    }
    application.reset();
    Director::destroyInstance();
    if (keepTextures) {
        return;
    }
    // Textures go while the GL context that holds them is still there.
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
}

} // namespace engine
