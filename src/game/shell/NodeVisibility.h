#pragma once

namespace engine {
class Node;
}

namespace velmora {

// Whether the node and every ancestor up to the root are visible. Input listeners are asked for hidden
// nodes too, so touch handlers use this to ignore what is not on screen.
bool isVisibleUpToRoot(const engine::Node& node);

} // namespace velmora
