#pragma once

#include "engine/base/RefPtr.h"

namespace velmora {

class BaseScene;

// A new, initialised scene of the mode number (1 Classic, 2 Arcade, 3 Bomb); a number without a
// scene of its own plays Classic. Null only when the scene cannot be built.
engine::RefPtr<BaseScene> createModeScene(int mode);

} // namespace velmora
