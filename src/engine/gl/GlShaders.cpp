/*
 * Assembles shader source by joining a dialect prelude, an optional define and a body shared by
 * all dialects. currentDialect reads strings of the current context, so one must be current when
 * it is called; the source functions only build text from its result. Both halves of a program
 * need the same dialect, because the two preludes rewrite varying as a matching pair.
 */
#include "engine/gl/GlShaders.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstdio>
#include <string_view>

namespace engine::gl {

namespace {

constexpr const char* kVertexBody = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    // Vertex colours arrive straight; textures and blending work premultiplied.
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texCoord = a_texCoord;
}
)";

// The alpha test reads the texel before the tint, so vertex alpha cannot change the shape of a
// mask, and a texel exactly at the threshold is dropped. The grey weights add up to 1, so a
// premultiplied colour stays premultiplied.
constexpr const char* kFragmentBody = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
#ifdef ALPHA_TEST
uniform float u_alphaThreshold;
#endif
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
#ifdef ALPHA_TEST
    // Masks drawn into the stencil: the picture's own alpha decides.
    if (texel.a <= u_alphaThreshold) {
        discard;
    }
#endif
    vec4 color = texel * v_color;
#ifdef GRAYSCALE
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color = vec4(grey, grey, grey, color.a);
#endif
    gl_FragColor = color;
}
)";

constexpr const char* kNoPerspectiveExtension = "GL_NV_shader_noperspective_interpolation";

// GLSL 3 keywords for the ES 1.00 style body; varyings are interpolated linearly in screen space.
std::string modernKeywords(bool fragment) {
    return fragment ? "#define varying noperspective in\n#define texture2D texture\n"
                      "out vec4 fragColor;\n#define gl_FragColor fragColor\n"
                    : "#define attribute in\n#define varying noperspective out\n";
}

// The version directive must come first and the extension directive before any ordinary code, so
// precision and keyword defines follow them. ES fragment shaders have no default float precision
// and must state one.
std::string prelude(GlslDialect dialect, bool fragment) {
    switch (dialect) {
    case GlslDialect::Es100:
        return fragment ? "#version 100\nprecision mediump float;\n" : "#version 100\n";
    case GlslDialect::Es300:
        return std::string("#version 300 es\n#extension ") + kNoPerspectiveExtension + " : require\n" +
               (fragment ? "precision mediump float;\n" : "") + modernKeywords(fragment);
    case GlslDialect::Glsl120:
        return "#version 120\n#define lowp\n#define mediump\n#define highp\n";
    case GlslDialect::Glsl330:
        return "#version 330 core\n" + modernKeywords(fragment);
    }
    return {};
}

// Compares whole space-separated names, so a longer name that merely contains the wanted one does
// not match. A null string counts as an empty list.
bool hasExtension(std::string_view name) {
    const auto* raw = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::string_view extensions = raw ? raw : "";
    for (std::size_t start = 0; start < extensions.size();) {
        const std::size_t end = std::min(extensions.find(' ', start), extensions.size());
        if (extensions.substr(start, end - start) == name) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

GlslDialect currentDialect() {
    const auto* raw = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string_view version = raw ? raw : "";
    int major = 0;
    int minor = 0;
    if (version.starts_with("OpenGL ES")) {
        const bool es3 =
            std::sscanf(std::string(version).c_str(), "OpenGL ES %d.%d", &major, &minor) == 2 && major >= 3;
        return es3 && hasExtension(kNoPerspectiveExtension) ? GlslDialect::Es300 : GlslDialect::Es100;
    }
    // Desktop strings start with the number: 3.3 and 4.1 give Glsl330, while 3.2, 2.1 or an
    // unreadable string fall through to Glsl120.
    if (std::sscanf(std::string(version).c_str(), "%d.%d", &major, &minor) == 2 &&
        (major > 3 || (major == 3 && minor >= 3))) {
        return GlslDialect::Glsl330;
    }
    return GlslDialect::Glsl120;
}

bool needsVertexArray(GlslDialect dialect) {
    return dialect == GlslDialect::Glsl330;
}

std::string vertexShaderSource(GlslDialect dialect) {
    return prelude(dialect, false) + kVertexBody;
}

std::string fragmentShaderSource(GlslDialect dialect, FragmentKind kind) {
    const char* defines = kind == FragmentKind::Grayscale   ? "#define GRAYSCALE 1\n"
                          : kind == FragmentKind::AlphaTest ? "#define ALPHA_TEST 1\n"
                                                            : "";
    return prelude(dialect, true) + defines + kFragmentBody;
}

} // namespace engine::gl
