#pragma once

#include <string>

namespace engine::gl {

// The flavour of the current context, which decides the shader prelude. Es300 is only chosen where
// the context can interpolate without perspective: the projection is flat, and a software rasteriser
// saves a division per fragment.
enum class GlslDialect { Es100, Es300, Glsl120, Glsl330 };

// Reads the current context's version string.
GlslDialect currentDialect();
// True for a desktop core context, where a vertex array object must be bound.
bool needsVertexArray(GlslDialect dialect);

// One shader body (written in the ES 1.00 style) for every dialect; the prelude maps its keywords.
std::string vertexShaderSource(GlslDialect dialect);
// What a fragment program does beyond sampling and tinting.
enum class FragmentKind {
    Normal,
    Grayscale,
    // For clipping masks: drops texels whose alpha is not above a threshold. Kept apart, since the
    // test makes every fragment dearer on a software rasteriser.
    AlphaTest,
};
std::string fragmentShaderSource(GlslDialect dialect, FragmentKind kind);

} // namespace engine::gl
