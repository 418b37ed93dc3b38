#pragma once

#include "engine/draw/DrawCallWalker.h"
#include "engine/draw/Renderer.h"
#include "engine/gl/GlShaders.h"

#include <GLES2/gl2.h>
#include <memory>
#include <span>
#include <vector>

namespace engine::gl {

class GlTexture;
struct DeletionQueue;

// Draws with OpenGL ES 2 (or desktop GL 3.3 / GLES 3 with the same shaders) into whatever framebuffer
// is bound when render() runs. Needs the context current on the calling thread for its whole life.
class GlRenderer : public Renderer, private DrawCallVisitor {
public:
    // Null when the normal program cannot be built.
    static std::unique_ptr<GlRenderer> create();
    // With shaders of a given dialect, which the current context must accept.
    static std::unique_ptr<GlRenderer> create(GlslDialect dialect);
    ~GlRenderer() override;

    void render(const DrawQueue& queue) override;
    bool supportsProgram(ShaderProgram program) const override;
    void prepareTexture(Texture2D& texture) override;
    GlslDialect dialect() const { return dialect_; }

private:
    GlRenderer() = default;
    bool init(GlslDialect dialect);

    void resetStencilLevel(int level, bool inverted) override;
    void drawQuads(const DrawCommand& command, std::uint32_t firstQuad, std::uint32_t quadCount,
                   const StencilState& stencil) override;

    struct Program {
        GLuint id = 0;
        GLint projection = -1;
        GLint texture = -1;
        GLint alphaThreshold = -1;
        float appliedThreshold = -2;
        bool built = false;
    };

    void buildProgram(FragmentKind kind);

    void beginFrame(const DrawQueue& queue);
    void endFrame();
    // False when the texture has no pixels to upload.
    bool bindTexture(Texture2D& texture);
    bool upload(Texture2D& texture);
    void uploadVertices(std::span<const Quad> quads);
    void applyProgram(ShaderProgram program, float alphaThreshold);
    void applyBlend(BlendFunc blend);
    void applyStencil(const StencilState& stencil);
    void setAttributePointers(std::uint32_t firstQuad);
    void deleteReleasedTextures();

    GlslDialect dialect_ = GlslDialect::Es100;
    Program programs_[3]; // by FragmentKind
    std::uint64_t id_ = 0;
    GLuint vertexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint vertexArray_ = 0;
    std::shared_ptr<DeletionQueue> deletions_;

    // Per-frame state, so unchanged state costs no GL call.
    int currentProgram_ = -1;
    GLuint boundTexture_ = 0;
    BlendFunc blend_;
    bool blendSet_ = false;
    StencilState stencil_;
    bool stencilSet_ = false;
    float projection_[4] = {};
};

} // namespace engine::gl
