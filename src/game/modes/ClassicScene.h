#pragma once

#include "engine/base/RefPtr.h"
#include "modes/ModeScene.h"

namespace velmora {

// The plain game: the shared flow with the Classic keys, no item on the pieces, and a tray of three
// wide slots.
class ClassicScene : public ModeScene {
public:
    static constexpr int kMode = 1;

    static engine::RefPtr<ClassicScene> create();
    static const ModeProfile& profile();

    ClassicScene();
};

} // namespace velmora
