// Peak memory of the game running offscreen, against a bare GL program on the same driver: each is
// run as a child process of this one for a number of frames, and its peak resident size is read
// from the kernel when it ends. The bare program makes the same kind of surface (EGL surfaceless,
// a framebuffer with a stencil attachment, the same size), clears it and waits for it every frame,
// so the difference is what the game itself holds. A second baseline also uploads the game's
// pictures and draws a quad a frame, so that the game's share can be told from the driver's.
#include "ChildPeakMemory.h"
#include "engine/draw/ImageCodec.h"
#include "engine/gl/OffscreenSurface.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 450; // the game's default window
constexpr int kHeight = 800;
constexpr const char* kBareFlag = "--bare-gl-frames";

// Every picture the game uploads: the five atlases, the font pages and the loading scene's files.
std::vector<std::string> gamePictures() {
    std::vector<std::string> pictures;
    for (const char* folder : {"/Textures", "/Fonts", "/Textures/Loading"}) {
        const std::string path = std::string(VELMORA_RESOURCES) + folder;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(path)) {
            if (entry.path().extension() == ".png") {
                pictures.push_back(entry.path().string());
            }
        }
    }
    return pictures;
}

GLuint compiledShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// One textured, blended quad a frame through the smallest shader pair: what any program that draws
// pays the driver (its shader compiler's code and a compiled variant), beyond clearing.
void drawOneQuad(GLuint texture) {
    static GLuint program = 0;
    if (program == 0) {
        program = glCreateProgram();
        glAttachShader(program, compiledShader(GL_VERTEX_SHADER, "attribute vec2 p; varying vec2 uv;"
                                                                 "void main() { uv = p * 0.5 + 0.5;"
                                                                 " gl_Position = vec4(p, 0.0, 1.0); }"));
        glAttachShader(program,
                       compiledShader(GL_FRAGMENT_SHADER,
                                      "precision mediump float; uniform sampler2D t; varying vec2 uv;"
                                      "void main() { gl_FragColor = texture2D(t, uv); }"));
        glBindAttribLocation(program, 0, "p");
        glLinkProgram(program);
    }
    static const GLfloat corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glUseProgram(program);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// With `pictures`, every picture the game uploads is uploaded first, set up as the game sets up its
// textures (linear, clamped, no mipmaps), its pixels freed at once, and one quad is drawn each frame:
// what the driver itself holds for a program that draws the game's pictures.
int runBareGl(int frames, bool pictures) {
    std::unique_ptr<engine::gl::OffscreenSurface> surface =
        engine::gl::OffscreenSurface::create(kWidth, kHeight, engine::gl::ContextApi::GlesAny);
    if (!surface) {
        return 1;
    }
    GLuint texture = 0;
    for (const std::string& path : pictures ? gamePictures() : std::vector<std::string>()) {
        const engine::Image image = engine::decodeImageFile(path);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
    }
    for (int frame = 0; frame < frames; ++frame) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (pictures) {
            drawOneQuad(texture);
        }
        glFinish();
    }
    surface->readPixels();
    return 0;
}

// Peak resident size of the child in MB, or a negative number when it failed.
double peakMegabytesOf(std::vector<std::string> arguments) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const int quiet = ::open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const long peak = peakKilobytesOfChild(child);
    return peak < 0 ? -1 : static_cast<double>(peak) / 1024.0;
}

std::string self() {
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

void BM_OffscreenPeakMemory(benchmark::State& state) {
    const std::string frames = std::to_string(state.range(0));
    const std::string dataDir = "/tmp/velmora-bench-memory-" + std::to_string(getpid());
    double bare = 0;
    double barePictures = 0;
    double game = 0;
    for (auto _ : state) {
        bare = peakMegabytesOf({self(), kBareFlag, frames});
        barePictures = peakMegabytesOf({self(), kBareFlag, frames, "pictures"});
        game =
            peakMegabytesOf({VELMORA_EXECUTABLE, "--offscreen", "--frames", frames, "--window",
                             std::to_string(kWidth) + "x" + std::to_string(kHeight), "--data-dir", dataDir});
        if (bare < 0 || game < 0) {
            state.SkipWithError("a child run failed (no offscreen GL?)");
            break;
        }
    }
    std::system(("rm -rf " + dataDir).c_str());
    state.counters["bare_gl_MB"] = bare;
    state.counters["bare_gl_pictures_MB"] = barePictures;
    state.counters["game_MB"] = game;
    state.counters["above_bare_MB"] = game - bare;
    state.counters["above_bare_pictures_MB"] = game - barePictures;
}
BENCHMARK(BM_OffscreenPeakMemory)
    ->ArgName("frames")
    ->Arg(300)
    ->Arg(3000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], kBareFlag) == 0) {
        return runBareGl(std::atoi(argv[2]), argc == 4);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
