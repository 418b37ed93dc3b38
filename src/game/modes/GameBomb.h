#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace velmora {

// The bomb that rides on a block in Bomb mode: a picture with a fuse sparkle. Its effect on the
// board belongs to the board's clearing; the block reports the explosion.
class GameBomb : public engine::Node {
public:
    static constexpr const char* kSparkleDefinition = "Particles/boom.plist";

    static engine::RefPtr<GameBomb> create();
    bool init() override;
};

} // namespace velmora
