// Peak memory of the game running offscreen, against a bare GL program on the same driver: each is
// run as a child process of this one for a number of frames, and its peak resident size is read
// from the kernel when it ends. The bare program makes the same kind of surface (EGL surfaceless,
// a framebuffer with a stencil attachment, the same size), clears it and waits for it every frame,
// so the difference is what the game itself holds.
#include "engine/draw/ImageCodec.h"
#include "engine/gl/OffscreenSurface.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 450; // the game's default window
constexpr int kHeight = 800;
constexpr const char* kBareFlag = "--bare-gl-frames";

// With `atlases`, the game's five atlases are uploaded first (their pixels freed at once): what
// the driver itself holds for the game's pictures.
int runBareGl(int frames, bool atlases) {
    std::unique_ptr<engine::gl::OffscreenSurface> surface =
        engine::gl::OffscreenSurface::create(kWidth, kHeight, engine::gl::ContextApi::GlesAny);
    if (!surface) {
        return 1;
    }
    for (const char* name : {"common-0", "common-1", "game-0", "game-1", "game-2"}) {
        if (!atlases) {
            break;
        }
        const engine::Image image =
            engine::decodeImageFile(std::string(VELMORA_RESOURCES) + "/Textures/" + name + ".png");
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
    }
    for (int frame = 0; frame < frames; ++frame) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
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
    double bareWithAtlases = 0;
    double game = 0;
    for (auto _ : state) {
        bare = peakMegabytesOf({self(), kBareFlag, frames});
        bareWithAtlases = peakMegabytesOf({self(), kBareFlag, frames, "atlases"});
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
    state.counters["bare_gl_atlases_MB"] = bareWithAtlases;
    state.counters["game_MB"] = game;
    state.counters["above_bare_MB"] = game - bare;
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
