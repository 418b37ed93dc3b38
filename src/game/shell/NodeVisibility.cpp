/*
 * Climbs from the node itself through its parents and stops at the first hidden one.
 */
#include "shell/NodeVisibility.h"

#include "engine/scene/Node.h"

namespace velmora {

bool isVisibleUpToRoot(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace velmora
