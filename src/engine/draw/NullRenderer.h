#pragma once

#include "engine/draw/DrawCallWalker.h"
#include "engine/draw/Renderer.h"

#include <vector>

namespace engine {

// Draws nothing: records the draw calls a real backend would issue, for tests and CPU benchmarks.
class NullRenderer : public Renderer {
public:
    struct DrawCall {
        const Texture2D* texture = nullptr; // identity only; the texture may be gone
        BlendFunc blend;
        ShaderProgram program = ShaderProgram::Normal;
        std::uint32_t quadCount = 0;
        StencilState stencil;
    };

    void render(const DrawQueue& queue) override;
    bool supportsProgram(ShaderProgram program) const override;
    // Lets a test play a backend without a grey program.
    void setProgramSupported(ShaderProgram program, bool supported);

    const std::vector<DrawCall>& lastFrameDrawCalls() const { return drawCalls_; }
    // Stencil levels reset in the last frame, in order (negative when inverted).
    const std::vector<int>& lastFrameStencilResets() const { return stencilResets_; }
    int framesRendered() const { return frames_; }

private:
    std::vector<DrawCall> drawCalls_;
    std::vector<int> stencilResets_;
    bool grayscaleSupported_ = true;
    int frames_ = 0;
};

} // namespace engine
