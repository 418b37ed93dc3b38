/*
 * Builds a scene root whose content size is the Director's size at init.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    return createInitialised<Scene>();
}

bool Scene::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

} // namespace engine
