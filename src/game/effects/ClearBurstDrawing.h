#pragma once

#include "engine/base/Math.h"

namespace engine {
class DrawQueue;
class Node;
} // namespace engine

namespace velmora {

// Draws a node whose children include clear bursts the way the node tree would, except that the
// bursts' emitters are drawn kind by kind across all bursts, at the place of the first burst: every
// fog, then every glow, then every spark. Burst by burst, the glow's additive blend between the other
// two breaks each burst into draw calls of its own; kind by kind, a screen of bursts costs three.
// A burst draws only its three emitters.
class ClearBurstDrawing {
public:
    static void visit(engine::Node& node, engine::DrawQueue& queue,
                      const engine::AffineTransform& parentTransform);
};

} // namespace velmora
