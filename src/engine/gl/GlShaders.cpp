#include "engine/gl/GlShaders.h"

#include <GLES2/gl2.h>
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

std::string prelude(GlslDialect dialect, bool fragment) {
    switch (dialect) {
    case GlslDialect::Es100:
        return fragment ? "#version 100\nprecision mediump float;\n" : "#version 100\n";
    case GlslDialect::Glsl120:
        return "#version 120\n#define lowp\n#define mediump\n#define highp\n";
    case GlslDialect::Glsl330:
        return fragment ? "#version 330 core\n#define varying in\n#define texture2D texture\n"
                          "out vec4 fragColor;\n#define gl_FragColor fragColor\n"
                        : "#version 330 core\n#define attribute in\n#define varying out\n";
    }
    return {};
}

} // namespace

GlslDialect currentDialect() {
    const auto* raw = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string_view version = raw ? raw : "";
    if (version.starts_with("OpenGL ES")) {
        return GlslDialect::Es100;
    }
    int major = 0;
    int minor = 0;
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
