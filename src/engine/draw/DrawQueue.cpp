/*
 * Collects a frame as two parallel lists: quads in draw order, and commands that each refer to a
 * contiguous range of those quads or mark a stencil step. addQuad extends the last command while
 * the drawing state stays the same and starts a new one otherwise. stencilWriting_ holds one flag
 * per open clipping region, true while its mask is being drawn, and has to stay in step with the
 * stencil commands.
 */
#include "engine/draw/DrawQueue.h"

namespace engine {

namespace {

// The type check makes a stencil command end the run, so quads on either side of it are never
// merged even when their texture, blend and program match.
bool continuesRun(const DrawCommand& last, const Texture2D* texture, BlendFunc blend, ShaderProgram program) {
    return last.type == DrawCommandType::Quads && last.texture.get() == texture && last.blend == blend &&
           last.program == program;
}

} // namespace

BlendFunc BlendFunc::fromGLConstants(int src, int dst) {
    auto factor = [](int value, bool& known) {
        switch (value) {
        case 0:
            return BlendFactor::Zero;
        case 1:
            return BlendFactor::One;
        case 0x0300:
            return BlendFactor::SrcColor;
        case 0x0301:
            return BlendFactor::OneMinusSrcColor;
        case 0x0302:
            return BlendFactor::SrcAlpha;
        case 0x0303:
            return BlendFactor::OneMinusSrcAlpha;
        case 0x0304:
            return BlendFactor::DstAlpha;
        case 0x0305:
            return BlendFactor::OneMinusDstAlpha;
        case 0x0306:
            return BlendFactor::DstColor;
        case 0x0307:
            return BlendFactor::OneMinusDstColor;
        default:
            known = false;
            return BlendFactor::One;
        }
    };
    bool known = true;
    // Both factors are read before the flag is tested, so one unknown value discards the pair
    // instead of mixing it with a default. For example 770, 1 is 0x0302, 1 and gives SrcAlpha,
    // One.
    const BlendFunc result{factor(src, known), factor(dst, known)};
    return known ? result : normal();
}

void DrawQueue::addQuad(const Quad& quad, Texture2D* texture, BlendFunc blend, ShaderProgram program) {
    if (!texture) {
        return;
    }
    if (commands_.empty() || !continuesRun(commands_.back(), texture, blend, program)) {
        DrawCommand command;
        // The command holds a reference, so the texture stays alive until the queue is cleared,
        // even if its node goes away first.
        command.texture = RefPtr<Texture2D>(texture);
        command.blend = blend;
        command.program = program;
        // The index is taken before the quad is appended, so it points at the quad added below.
        command.firstQuad = static_cast<std::uint32_t>(quads_.size());
        commands_.push_back(std::move(command));
    }
    quads_.push_back(quad);
    ++commands_.back().quadCount;
}

void DrawQueue::addColorRect(const Rect& rect, Color4B color, const AffineTransform& transform) {
    // Sampling an all-white texture leaves just the vertex colour. The rectangles share that one
    // texture, so neighbouring ones merge into a single command.
    addQuad(makeQuad(rect, Rect(0, 0, 1, 1), color, transform), whiteTexture());
}

void DrawQueue::beginStencil(float alphaThreshold, bool inverted) {
    DrawCommand command;
    command.type = DrawCommandType::BeginStencil;
    command.alphaThreshold = alphaThreshold;
    command.inverted = inverted;
    commands_.push_back(std::move(command));
    stencilWriting_.push_back(true);
}

void DrawQueue::endStencil() {
    DrawCommand command;
    command.type = DrawCommandType::EndStencil;
    commands_.push_back(std::move(command));
    // The region stays open after its mask is complete; only popStencil removes the entry.
    if (!stencilWriting_.empty()) {
        stencilWriting_.back() = false;
    }
}

void DrawQueue::popStencil() {
    // A pop without an open region is dropped, so stencilDepth cannot go below zero.
    if (stencilWriting_.empty()) {
        return;
    }
    DrawCommand command;
    command.type = DrawCommandType::PopStencil;
    commands_.push_back(std::move(command));
    stencilWriting_.pop_back();
}

// The white texture is kept, so later frames reuse it.
void DrawQueue::clear() {
    commands_.clear();
    quads_.clear();
    stencilWriting_.clear();
}

std::span<const Quad> DrawQueue::quadsOf(const DrawCommand& command) const {
    if (command.type != DrawCommandType::Quads) {
        return {};
    }
    // The span points into quads_, so adding quads or clearing the queue can invalidate it.
    return std::span<const Quad>(quads_).subspan(command.firstQuad, command.quadCount);
}

Texture2D* DrawQueue::whiteTexture() {
    if (!white_) {
        white_ = Texture2D::createWithImage(Image{1, 1, {255, 255, 255, 255}});
    }
    return white_.get();
}

Quad makeQuad(const Rect& rect, const Rect& uv, Color4B color, const AffineTransform& transform) {
    auto vertex = [&](float x, float y, float u, float v) {
        return QuadVertex{transform.apply({x, y}), color, {u, v}};
    };
    // The rectangle's y grows upwards while v grows downwards, so the bottom corners take uv.maxY.
    // With a uv of (0, 0, 1, 1), bl gets (0, 1) and tl gets (0, 0).
    return {vertex(rect.minX(), rect.minY(), uv.minX(), uv.maxY()),
            vertex(rect.maxX(), rect.minY(), uv.maxX(), uv.maxY()),
            vertex(rect.minX(), rect.maxY(), uv.minX(), uv.minY()),
            vertex(rect.maxX(), rect.maxY(), uv.maxX(), uv.minY())};
}

} // namespace engine
