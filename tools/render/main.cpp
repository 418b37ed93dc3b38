// Renders a scene with no display server and writes it as PNG:
//   velmora_render [--resources DIR] [--size WIDTHxHEIGHT] [--frames N] OUT.png
// The design area is 720 x 1280, scaled onto the given frame size. With --frames N it renders N
// frames and reports the time per frame.
#include "DemoScene.h"
#include "engine/draw/ImageCodec.h"
#include "engine/draw/ResourcePath.h"
#include "engine/gl/OffscreenRenderer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Options {
    // The default comes from a macro set at build time; --resources replaces it.
    std::string resources = VELMORA_RESOURCES;
    int width = 720;
    int height = 1280;
    int frames = 1;
    std::string output;
};

// Takes the options in any order around exactly one output name. An option given last without its
// value falls through to the final branch and is refused, as is a second bare name.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--resources" && hasValue) {
            options.resources = argv[++i];
        } else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0) {
                return false;
            }
        } else if (arg == "--frames" && hasValue) {
            // atoi gives 0 for text that is no number and max lifts that to 1, so frames is at
            // least 1 and the average in main never divides by zero.
            options.frames = std::max(1, std::atoi(argv[++i]));
        } else if (!arg.starts_with("--") && options.output.empty()) {
            options.output = arg;
        } else {
            return false;
        }
    }
    return !options.output.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--resources DIR] [--size WIDTHxHEIGHT] [--frames N] OUT.png\n",
                     argv[0]);
        return 2;
    }
    // Has to precede loadAtlases, whose paths are relative to this root.
    engine::setResourceRoot(options.resources);
    std::string missing;
    if (!velmora_render::loadAtlases(missing)) {
        std::fprintf(stderr, "velmora_render: cannot load %s under %s\n", missing.c_str(),
                     options.resources.c_str());
        return 1;
    }
    engine::RefPtr<engine::Node> scene = velmora_render::buildDemoScene(missing);
    if (!scene) {
        std::fprintf(stderr, "velmora_render: missing %s\n", missing.c_str());
        return 1;
    }
    std::string whyNot;
    // The scene is already built here, so a missing picture is reported without an offscreen
    // renderer being needed. The design size stays 720 x 1280 whatever --size asks for.
    auto offscreen = engine::gl::OffscreenRenderer::create(options.width, options.height,
                                                           engine::Size(720, 1280), &whyNot);
    if (!offscreen) {
        std::fprintf(stderr, "velmora_render: no offscreen GL (%s)\n", whyNot.c_str());
        return 1;
    }
    // Overwritten on every pass, so only the last frame reaches the file.
    engine::Image image;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < options.frames; ++frame) {
        image = offscreen->renderNode(*scene);
    }
    // Taken before the PNG is written, so the time covers the renderNode calls alone: 50 frames in
    // 400 ms print as 8.00 ms a frame.
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    if (!engine::writePngFile(options.output, image)) {
        std::fprintf(stderr, "velmora_render: cannot write %s\n", options.output.c_str());
        return 1;
    }
    std::printf("%s: %dx%d, %d draw calls a frame, %.2f ms a frame (with read-back), on %s\n",
                options.output.c_str(), options.width, options.height,
                offscreen->renderer().drawCallsLastFrame(), elapsed.count() / options.frames,
                offscreen->surface().description().c_str());
    return 0;
}
