#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/Texture2D.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    // Source-over for premultiplied colour: the default for everything.
    static constexpr BlendFunc normal() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::One, BlendFactor::One}; }
    // From the numeric OpenGL constants that data files carry (e.g. 770, 1); unknown values fall back
    // to the normal blend.
    static BlendFunc fromGLConstants(int src, int dst);

    constexpr bool operator==(const BlendFunc&) const = default;
};

enum class ShaderProgram : std::uint8_t { Normal, Grayscale };

// Colour is straight (not premultiplied): the node's colour with its displayed opacity as alpha.
// Texture coordinates are normalised, v = 0 at the top row of the picture.
struct QuadVertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoords;
    bool operator==(const QuadVertex&) const = default;
};

struct Quad {
    QuadVertex bl, br, tl, tr;
    bool operator==(const Quad&) const = default;
};

enum class DrawCommandType : std::uint8_t {
    Quads,        // a run of quads sharing texture, blend and program
    BeginStencil, // following quads write the clipping mask instead of colour
    EndStencil,   // mask is complete; following quads are clipped by it
    PopStencil,   // the clipping region ends; the enclosing one (if any) applies again
};

struct DrawCommand {
    DrawCommandType type = DrawCommandType::Quads;
    // Quads
    RefPtr<Texture2D> texture;
    BlendFunc blend;
    ShaderProgram program = ShaderProgram::Normal;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
    // BeginStencil: mask pixels whose alpha is not above the threshold are left out (a threshold of 1
    // or more keeps the whole quads); inverted clips to the outside of the mask.
    float alphaThreshold = 1;
    bool inverted = false;

    bool operator==(const DrawCommand&) const = default;
};

// Draw commands of one frame in draw order. Consecutive quads with the same texture, blend and
// program are merged into one command as they arrive, so a renderer issues one draw call a command.
class DrawQueue {
public:
    void addQuad(const Quad& quad, Texture2D* texture, BlendFunc blend = BlendFunc::normal(),
                 ShaderProgram program = ShaderProgram::Normal);
    // A solid rectangle in the local space of `transform`.
    void addColorRect(const Rect& rect, Color4B color, const AffineTransform& transform);

    void beginStencil(float alphaThreshold, bool inverted);
    void endStencil();
    void popStencil();

    void clear();

    // Whether both queues would draw the same picture (textures are compared by identity).
    bool drawsSameAs(const DrawQueue& other) const {
        return commands_ == other.commands_ && quads_ == other.quads_;
    }

    std::span<const DrawCommand> commands() const { return commands_; }
    std::span<const Quad> quads() const { return quads_; }
    std::span<const Quad> quadsOf(const DrawCommand& command) const;
    // Open clipping regions (begun and not yet popped).
    int stencilDepth() const { return static_cast<int>(stencilWriting_.size()); }
    // Whether quads added now form a clipping mask (they are drawn for their shape, not their colour).
    bool isWritingStencil() const { return !stencilWriting_.empty() && stencilWriting_.back(); }

private:
    Texture2D* whiteTexture();

    std::vector<DrawCommand> commands_;
    std::vector<Quad> quads_;
    RefPtr<Texture2D> white_;
    std::vector<bool> stencilWriting_;
};

// Quad covering `rect` in the local space of `transform`, sampling `uv` (normalised, top-left origin).
Quad makeQuad(const Rect& rect, const Rect& uv, Color4B color, const AffineTransform& transform);

} // namespace engine
