#include "shell/ModeScenes.h"

#include "modes/ClassicScene.h"

namespace velmora {

engine::RefPtr<BaseScene> createModeScene([[maybe_unused]] int mode) {
    // Classic is the one mode scene of the game yet, so every number plays it.
    return ClassicScene::create();
}

} // namespace velmora
