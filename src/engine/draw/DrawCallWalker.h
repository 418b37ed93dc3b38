#pragma once

#include "engine/draw/DrawQueue.h"

#include <span>

namespace engine {

// The stencil state one draw call runs under. Level 0 is "no clipping"; level n uses stencil bit
// n - 1, and content at level n shows where bits 0 .. n-1 are all set.
struct StencilState {
    int level = 0;
    bool writing = false; // drawing the mask of `level`, not colour
    bool inverted = false;
    float alphaThreshold = 1;

    bool operator==(const StencilState&) const = default;
};

// Stencil bits we rely on; deeper clipping draws its content unclipped.
inline constexpr int kMaxStencilLevels = 8;

// What a renderer does with a draw queue, in order. Every backend walks the queue the same way, so
// they all agree on what a draw call is.
class DrawCallVisitor {
public:
    virtual ~DrawCallVisitor() = default;
    // A new clipping level starts: its stencil bit must be reset to "outside the mask"
    // (cleared, or set when inverted).
    virtual void resetStencilLevel(int level, bool inverted) = 0;
    // One draw call of at most kMaxQuadsPerDrawCall quads sharing all state.
    virtual void drawQuads(const DrawCommand& command, std::uint32_t firstQuad, std::uint32_t quadCount,
                           const StencilState& stencil) = 0;
};

void walkDrawCalls(const DrawQueue& queue, DrawCallVisitor& visitor);

} // namespace engine
