/*
 * Walks a draw queue and keeps the resulting calls in lists instead of drawing them. Each frame
 * empties the lists, lets a visitor refill them during the walk and then counts one draw call per
 * entry.
 */
#include "engine/draw/NullRenderer.h"

namespace engine {

namespace {

// Writes straight into the renderer's own lists through references, so it must not outlive them;
// render() keeps it on the stack.
class Recorder : public DrawCallVisitor {
public:
    Recorder(std::vector<NullRenderer::DrawCall>& calls, std::vector<int>& resets)
        : calls_(calls), resets_(resets) {}

    void resetStencilLevel(int level, bool inverted) override {
        resets_.push_back(inverted ? -level : level);
    }
    void drawQuads(const DrawCommand& command, std::uint32_t, std::uint32_t quadCount,
                   const StencilState& stencil) override {
        calls_.push_back({command.texture.get(), command.blend, command.program, quadCount, stencil});
    }

private:
    std::vector<NullRenderer::DrawCall>& calls_;
    std::vector<int>& resets_;
};

} // namespace

void NullRenderer::render(const DrawQueue& queue) {
    startCounting();
    drawCalls_.clear();
    stencilResets_.clear();
    Recorder recorder(drawCalls_, stencilResets_);
    walkDrawCalls(queue, recorder);
    for (std::size_t i = 0; i < drawCalls_.size(); ++i) {
        countDrawCall();
    }
    ++frames_;
}

bool NullRenderer::supportsProgram(ShaderProgram program) const {
    // Normal cannot be switched off: setProgramSupported() ignores every program but Grayscale.
    return program == ShaderProgram::Normal || grayscaleSupported_;
}

void NullRenderer::setProgramSupported(ShaderProgram program, bool supported) {
    if (program == ShaderProgram::Grayscale) {
        grayscaleSupported_ = supported;
    }
}

} // namespace engine
