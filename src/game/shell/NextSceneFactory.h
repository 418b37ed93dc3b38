#pragma once

#include "engine/base/RefPtr.h"

#include <functional>

namespace engine {
class Scene;
}

namespace velmora {

// Builds the scene the loading scene hands over to in place of the home scene (a way past the menu);
// a null result keeps the loading scene on screen.
using NextSceneFactory = std::function<engine::RefPtr<engine::Scene>()>;

} // namespace velmora
