/*
 * Picks the scene by each class's own kMode, so a new mode needs a case here to avoid getting
 * Classic.
 */
#include "shell/ModeScenes.h"

#include "modes/ArcadeScene.h"
#include "modes/BombScene.h"
#include "modes/ClassicScene.h"

namespace velmora {

engine::RefPtr<BaseScene> createModeScene(int mode) {
    switch (mode) {
    case ArcadeScene::kMode:
        return ArcadeScene::create();
    case BombScene::kMode:
        return BombScene::create();
    default:
        return ClassicScene::create();
    }
}

} // namespace velmora
