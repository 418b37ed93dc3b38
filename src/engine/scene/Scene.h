#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree that the Director can run. Its content size is the design size.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
};

} // namespace engine
