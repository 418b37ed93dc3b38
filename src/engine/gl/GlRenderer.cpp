/*
 * Turns a DrawQueue into GL calls: render() sets up the frame and uploads all its quads at once,
 * then walkDrawCalls() calls back into resetStencilLevel() and drawQuads(), and endFrame()
 * restores the masks. Each draw applies stencil, program, blend and texture through small caches
 * that skip unchanged state; beginFrame() clears these caches, so GL state changed between frames
 * does no harm. Code that changes cached GL state elsewhere must update or invalidate the matching
 * field. Textures carry the id of the renderer that uploaded them and hand their GL names back
 * through a shared deletion queue.
 */
#include "engine/gl/GlRenderer.h"

#include "engine/base/Log.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <atomic>
#include <cstddef>

namespace engine::gl {

// Textures given back after the renderer's context went away are forgotten, not deleted.
struct DeletionQueue {
    std::vector<GLuint> textures;
};

class GlTexture : public GpuTexture {
public:
    GlTexture(std::uint64_t renderer, GLuint id, std::weak_ptr<DeletionQueue> deletions)
        : GpuTexture(renderer, id), deletions_(std::move(deletions)) {}
    // Makes no GL call, so a texture may be dropped when no context is current. The name waits in
    // the queue until the next frame or the renderer's destructor; if the renderer is gone, the
    // lock fails and nothing is recorded.
    ~GlTexture() override {
        if (std::shared_ptr<DeletionQueue> deletions = deletions_.lock()) {
            deletions->textures.push_back(handle());
        }
    }

private:
    std::weak_ptr<DeletionQueue> deletions_;
};

namespace {

// Every renderer gets its own number, never reused, so that a texture uploaded by one that is gone
// is never taken for one of a later renderer.
std::uint64_t nextRendererId() {
    // Starts at 1, so the default id_ of 0 matches no uploaded texture.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Two position floats, four colour bytes and two texture floats make 8 + 4 + 8 = 20 bytes. Padding
// would break the single raw copy in uploadVertices() and the byte offsets in
// setAttributePointers().
static_assert(sizeof(QuadVertex) == 20, "vertex layout is uploaded as it is");
static_assert(sizeof(Quad) == 4 * sizeof(QuadVertex));

enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

GLenum glFactor(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SrcColor:
        return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DstColor:
        return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor:
        return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

// Returns 0 on failure, which GL never uses for a shader. The log buffer cuts messages longer than
// 1023 characters.
GLuint compileShader(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        logWarning(std::string("shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint linkProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    // Both shaders are compiled first, so errors in each are logged even when the other fails too.
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Locations take effect only at link time, so they must be bound before glLinkProgram().
        // Fixed numbers let all programs share one attribute setup per draw.
        glBindAttribLocation(program, kPosition, "a_position");
        glBindAttribLocation(program, kColor, "a_color");
        glBindAttribLocation(program, kTexCoord, "a_texCoord");
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            logWarning(std::string("shader program does not link: ") + log);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // An attached shader is only marked for deletion here and goes away with its program, so this
    // is right after success and failure alike.
    if (vertex) {
        glDeleteShader(vertex);
    }
    if (fragment) {
        glDeleteShader(fragment);
    }
    return program;
}

// Builds one index list that serves every draw. Quad 1 has base 4 and gives 4, 5, 6 and 5, 7, 6.
// The indices are 16 bits wide, so kMaxQuadsPerDrawCall must not exceed 16384 (16384 * 4 = 65536
// vertices).
std::vector<GLushort> quadIndices() {
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuadsPerDrawCall * 6);
    // Quad corners are stored bl, br, tl, tr.
    for (std::uint32_t q = 0; q < kMaxQuadsPerDrawCall; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        for (GLushort corner : {0, 1, 2, 1, 3, 2}) {
            indices.push_back(static_cast<GLushort>(base + corner));
        }
    }
    return indices;
}

// Tells beginFrame() whether the stencil buffer needs clearing this frame.
bool clips(const DrawQueue& queue) {
    const auto& commands = queue.commands();
    return std::any_of(commands.begin(), commands.end(), [](const DrawCommand& command) {
        return command.type == DrawCommandType::BeginStencil;
    });
}

} // namespace

std::unique_ptr<GlRenderer> GlRenderer::create() {
    return create(currentDialect());
}

std::unique_ptr<GlRenderer> GlRenderer::create(GlslDialect dialect) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->init(dialect)) {
        return nullptr;
    }
    return renderer;
}

bool GlRenderer::init(GlslDialect dialect) {
    id_ = nextRendererId();
    dialect_ = dialect;
    deletions_ = std::make_shared<DeletionQueue>();
    // The alpha-test program is built on first use: only clipping masks with a threshold need it.
    buildProgram(FragmentKind::Normal);
    buildProgram(FragmentKind::Grayscale);
    // Only the normal program is required; without the grayscale one, applyProgram() falls back to
    // it. On failure create() destroys the renderer, and the destructor copes with names still at
    // 0.
    if (!programs_[0].id) {
        return false;
    }
    // The vertex array must be bound before the index buffer, because it records the element
    // buffer binding.
    if (needsVertexArray(dialect_)) {
        glGenVertexArrays(1, &vertexArray_);
        glBindVertexArray(vertexArray_);
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    const std::vector<GLushort> indices = quadIndices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    return glGetError() == GL_NO_ERROR;
}

void GlRenderer::buildProgram(FragmentKind kind) {
    Program& program = programs_[static_cast<int>(kind)];
    // Set even when linking fails, so that applyProgram() does not recompile a broken alpha-test
    // program on every masked draw.
    program.built = true;
    program.id = linkProgram(vertexShaderSource(dialect_), fragmentShaderSource(dialect_, kind));
    if (program.id) {
        program.projection = glGetUniformLocation(program.id, "u_projection");
        program.texture = glGetUniformLocation(program.id, "u_texture");
        program.alphaThreshold = glGetUniformLocation(program.id, "u_alphaThreshold");
        // glUniform1i() writes to the program in use, so it must be bound first. Unit 0 is the one
        // beginFrame() makes active.
        glUseProgram(program.id);
        glUniform1i(program.texture, 0);
    }
    // The binding has changed behind the cache; -1 makes the next applyProgram() bind its program
    // and send the projection.
    currentProgram_ = -1;
}

GlRenderer::~GlRenderer() {
    // Names already queued are deleted while the context is still there. Dropping the queue then
    // makes textures that outlive the renderer forget their names.
    deleteReleasedTextures();
    deletions_.reset();
    for (Program& program : programs_) {
        if (program.id) {
            glDeleteProgram(program.id);
        }
    }
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    if (vertexArray_) {
        glDeleteVertexArrays(1, &vertexArray_);
    }
}

bool GlRenderer::supportsProgram(ShaderProgram program) const {
    // Anything but Grayscale is answered for the normal program.
    const FragmentKind kind =
        program == ShaderProgram::Grayscale ? FragmentKind::Grayscale : FragmentKind::Normal;
    return programs_[static_cast<int>(kind)].id != 0;
}

void GlRenderer::render(const DrawQueue& queue) {
    startCounting();
    beginFrame(queue);
    walkDrawCalls(queue, *this);
    endFrame();
}

void GlRenderer::beginFrame(const DrawQueue& queue) {
    // Comes before boundTexture_ is reset below: GL may reuse a deleted name for a new texture,
    // and a stale cached name would then pass for a live binding.
    deleteReleasedTextures();
    const Rect view = viewport();
    glViewport(0, 0, frameWidth(), frameHeight());
    // glClear() obeys the scissor and the write masks, so leftovers from earlier drawing would
    // leave parts of the frame uncleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    const Color4B clear = clearColor();
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    // Depth is never tested and the stencil only matters to frames that clip, so other frames leave
    // both alone: a software rasteriser would otherwise write a second full-frame buffer per frame.
    GLbitfield buffers = GL_COLOR_BUFFER_BIT;
    if (clips(queue)) {
        glClearStencil(0);
        buffers |= GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    }
    glClear(buffers);
    glViewport(static_cast<GLint>(view.minX()), static_cast<GLint>(view.minY()),
               static_cast<GLsizei>(view.size.width), static_cast<GLsizei>(view.size.height));

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE0);

    // Two scales, then two offsets, taking design coordinates to the -1..1 range. With a width of
    // 800 the scale is 0.0025, so x = 0 gives -1 and x = 800 gives 2 - 1 = 1. An empty design size
    // gives scale 0 instead of a division by zero.
    const Size design = designSize();
    projection_[0] = design.width > 0 ? 2.0f / design.width : 0;
    projection_[1] = design.height > 0 ? 2.0f / design.height : 0;
    projection_[2] = -1;
    projection_[3] = -1;

    if (vertexArray_) {
        glBindVertexArray(vertexArray_);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    uploadVertices(queue.quads());
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kTexCoord);

    // Forget what the last frame set, so the first draw sends everything. Texture name 0 is never
    // generated, and -2 differs from every threshold that is applied, since those are 0 or more.
    currentProgram_ = -1;
    boundTexture_ = 0;
    blendSet_ = false;
    stencilSet_ = false;
    stencil_ = {};
    for (Program& program : programs_) {
        program.appliedThreshold = -2;
    }
}

// Fills the buffer bound to GL_ARRAY_BUFFER, which beginFrame() has just bound.
void GlRenderer::uploadVertices(std::span<const Quad> quads) {
    const std::size_t bytes = quads.size_bytes();
    // The buffer keeps its size from frame to frame and grows by doubling. Giving it new storage of
    // the same size each frame (orphaning) lets the driver recycle the storage the last frame still
    // reads instead of waiting for it, and never lets old storage pile up.
    if (bytes > vertexCapacity_) {
        vertexCapacity_ = std::max(bytes, vertexCapacity_ * 2);
    }
    // No quads have been drawn yet, so there is no storage to renew.
    if (vertexCapacity_ == 0) {
        return;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quads.data());
}

// Leaves all colour and stencil bits writable, so that a later glClear() by other code is not
// masked. Blend, program and buffer bindings stay as they are.
void GlRenderer::endFrame() {
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
}

// Each nesting level, counted from 1, owns one stencil bit: level 3 uses bit value 4. glClear()
// obeys the stencil mask, so the other levels keep their masks. An inverted level starts with its
// bit set everywhere, and its mask then clears it. Only eight levels fit into the 0xFF mask.
void GlRenderer::resetStencilLevel(int level, bool inverted) {
    const auto bit = static_cast<GLuint>(1u << (level - 1));
    glStencilMask(bit);
    glClearStencil(inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // glStencilMask() was changed outside applyStencil(), so the next draw must set the stencil
    // state again even if it looks equal.
    stencilSet_ = false;
}

void GlRenderer::drawQuads(const DrawCommand& command, std::uint32_t firstQuad, std::uint32_t quadCount,
                           const StencilState& stencil) {
    if (!command.texture || quadCount == 0) {
        return;
    }
    // The alpha test is asked for only while a mask with a threshold below 1 is being written; -1
    // means no test.
    applyStencil(stencil);
    applyProgram(command.program,
                 stencil.writing && stencil.alphaThreshold < 1 ? stencil.alphaThreshold : -1);
    applyBlend(command.blend);
    // A texture that cannot be uploaded skips the draw and is not counted.
    if (!bindTexture(*command.texture)) {
        return;
    }
    setAttributePointers(firstQuad);
    // The null pointer is offset 0 in the bound index buffer. Indices start at vertex 0 for every
    // draw because the attribute pointers already point at firstQuad, so quadCount may not exceed
    // kMaxQuadsPerDrawCall.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
    countDrawCall();
}

// Moves the start of the vertex data instead of the indices, which keeps 16-bit indices usable
// however many quads a frame has. A quad takes 80 bytes, so firstQuad 100 starts at byte 8000.
void GlRenderer::setAttributePointers(std::uint32_t firstQuad) {
    const std::size_t base = static_cast<std::size_t>(firstQuad) * sizeof(Quad);
    auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          at(offsetof(QuadVertex, position)));
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          at(offsetof(QuadVertex, color)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          at(offsetof(QuadVertex, texCoords)));
}

void GlRenderer::applyProgram(ShaderProgram which, float alphaThreshold) {
    const bool testsAlpha = alphaThreshold >= 0;
    // Must happen before the currentProgram_ check below, as building binds another program and
    // resets that field.
    if (testsAlpha && !programs_[static_cast<int>(FragmentKind::AlphaTest)].built) {
        buildProgram(FragmentKind::AlphaTest);
    }
    int index = static_cast<int>(testsAlpha                          ? FragmentKind::AlphaTest
                                 : which == ShaderProgram::Grayscale ? FragmentKind::Grayscale
                                                                     : FragmentKind::Normal);
    if (!programs_[index].id) {
        index = static_cast<int>(FragmentKind::Normal); // a backend without the program draws plainly
    }
    Program& program = programs_[index];
    if (currentProgram_ != index) {
        glUseProgram(program.id);
        // Uniforms belong to a program, so each one needs the projection. It is constant within a
        // frame, and sending it on every switch is enough.
        glUniform4fv(program.projection, 1, projection_);
        currentProgram_ = index;
    }
    // If the alpha-test program is missing, this runs on the normal one; glUniform1f() ignores
    // location -1, which is what a program without that uniform reports.
    if (testsAlpha && program.appliedThreshold != alphaThreshold) {
        glUniform1f(program.alphaThreshold, alphaThreshold);
        program.appliedThreshold = alphaThreshold;
    }
}

void GlRenderer::applyBlend(BlendFunc blend) {
    // blendSet_ is needed because the first blend of a frame may equal the stored blend_ while GL
    // holds something else.
    if (!blendSet_ || blend != blend_) {
        glBlendFunc(glFactor(blend.src), glFactor(blend.dst));
        blend_ = blend;
        blendSet_ = true;
    }
}

void GlRenderer::applyStencil(const StencilState& stencil) {
    if (stencilSet_ && stencil == stencil_) {
        return;
    }
    stencil_ = stencil;
    stencilSet_ = true;
    // Level 0 means no clipping.
    if (stencil.level == 0) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    const auto bit = static_cast<GLuint>(1u << (stencil.level - 1));
    if (stencil.writing) {
        // Every mask fragment that survives the alpha test stores the level's bit (clears it when
        // inverted); nothing reaches the colour buffer.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(bit);
        // GL_NEVER fails every fragment, so GL_REPLACE in the first slot of glStencilOp() always
        // writes the reference value, limited by the mask to this level's bit. For level 2 that is
        // 2, or 0 when inverted.
        glStencilFunc(GL_NEVER, stencil.inverted ? 0 : static_cast<GLint>(bit), bit);
        glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    } else {
        // Content shows only where every enclosing mask has its bit set: level 3 gives (1 << 3) -
        // 1 = 7, so a pixel holding 5 is cut off because level 2 is missing.
        const auto levels = static_cast<GLuint>((1u << stencil.level) - 1);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(levels), levels);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

// Does nothing when this renderer already holds the texture. A failed upload is not reported;
// bindTexture() tries again at the draw.
void GlRenderer::prepareTexture(Texture2D& texture) {
    const GpuTexture* gpu = texture.gpuTexture();
    if (!gpu || gpu->owner() != id_) {
        upload(texture);
    }
}

bool GlRenderer::bindTexture(Texture2D& texture) {
    const GpuTexture* gpu = texture.gpuTexture();
    // A handle made by another renderer may mean a different texture here, so the owner is
    // compared before the handle is used.
    if (!gpu || gpu->owner() != id_) {
        return upload(texture);
    }
    if (boundTexture_ != gpu->handle()) {
        glBindTexture(GL_TEXTURE_2D, gpu->handle());
        boundTexture_ = gpu->handle();
    }
    return true;
}

bool GlRenderer::upload(Texture2D& texture) {
    const Image& image = texture.image();
    if (image.pixels.empty()) {
        return false; // its file can no longer be read
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // The default minification filter needs mipmaps, and without them the texture would be
    // incomplete and sample as black. OpenGL ES 2 also requires edge clamping for sizes that are
    // not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // Replaces any handle from an earlier renderer. The new one holds the queue weakly, so
    // textures do not keep it alive.
    texture.setGpuTexture(std::make_unique<GlTexture>(id_, id, deletions_));
    // Must follow glTexImage2D(), which has copied the pixels by the time it returns; image refers
    // to the texture's own data and is not used after this.
    texture.releasePixels();
    // The upload left the new texture bound, so bindTexture() can go on to the draw without
    // another bind.
    boundTexture_ = id;
    return true;
}

// Needs the context current. Clearing the list keeps a name from being deleted twice, which could
// hit a newer texture that was given the same name.
void GlRenderer::deleteReleasedTextures() {
    if (deletions_ && !deletions_->textures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(deletions_->textures.size()), deletions_->textures.data());
        deletions_->textures.clear();
    }
}

} // namespace engine::gl
