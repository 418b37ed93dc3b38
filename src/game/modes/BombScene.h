#pragma once

#include "engine/base/RefPtr.h"
#include "modes/ModeScene.h"

namespace velmora {

// Bomb: the shared flow in which new groups often carry a bomb on one block. A cleared bomb also
// clears the occupied cells around it, in chains (the board's rules); the scene plays each explosion.
class BombScene : public ModeScene {
public:
    static constexpr int kMode = 3;

    static engine::RefPtr<BombScene> create();
    static const ModeProfile& profile();

    BombScene();
    bool handleMessage(const Telegram& telegram) override;
};

} // namespace velmora
