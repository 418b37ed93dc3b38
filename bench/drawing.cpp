// Per-frame cost of drawing a scene of 2,000 sprites: visiting the tree and batching its quads with
// the null backend (CPU only), and whole frames on the GL backend offscreen (frames per second).
#include "engine/draw/NullRenderer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenSurface.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace engine;

// Each benchmark builds one SpriteScene before its timing loop, then repeats clear, visit and
// render on a single DrawQueue. The scene never changes between iterations, so each one repeats
// the same work and the last frame's draw call count stands for the run. The `atlases` argument
// only decides how often neighbouring sprites differ in texture. The GL variant adds a surface,
// which has to exist before the renderer and the textures can use GL.
constexpr int kSprites = 2000;

// Red holds x, green holds y and blue holds the tint, so pixel (3, 5) with tint 40 is 3, 5, 40,
// 255. Both coordinates stop at 255 and fit a byte unchanged.
RefPtr<Texture2D> makeAtlas(std::uint8_t tint) {
    Image image{256, 256, {}};
    image.pixels.reserve(256 * 256 * 4);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            image.pixels.insert(image.pixels.end(),
                                {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tint, 255});
        }
    }
    return Texture2D::createWithImage(std::move(image));
}

// 2,000 sprites over a 720 x 1280 area, each from one of eight 64 x 64 frames. With `atlases` = 2 the
// sprites alternate between two textures, the worst case for batching.
struct SpriteScene {
    // `atlases` must be 1 or 2: it is the divisor that picks an entry of the two textures, so 0
    // would divide by zero and 3 would index past the end.
    explicit SpriteScene(int atlases) {
        textures = {makeAtlas(40), makeAtlas(200)};
        root = Node::create();
        for (int i = 0; i < kSprites; ++i) {
            const RefPtr<Texture2D>& texture = textures[static_cast<std::size_t>(i % atlases)];
            const int cell = i % 8;
            // Cells fill two rows of four. Cell 6 is column 2, row 1, giving the rectangle at
            // (128, 64); the integer division must happen before the conversion to float.
            RefPtr<SpriteFrame> frame =
                SpriteFrame::create(texture, Rect(float(cell % 4) * 64, float(cell / 4) * 64, 64, 64));
            RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame.get());
            // Sprite 100 lands at (100, 180). The pair of remainders first repeats after 11,520
            // sprites, so no two of the 2,000 share a position.
            sprite->setPosition(float((i * 37) % 720), float((i * 53) % 1280));
            sprite->setRotation(float(i % 360));
            sprite->setScale(0.5f + float(i % 5) * 0.1f);
            // Opacity runs from 155 to 254, so no sprite is fully opaque and the sum still fits a
            // byte.
            sprite->setOpacity(static_cast<std::uint8_t>(155 + i % 100));
            root->addChild(sprite);
        }
    }
    std::vector<RefPtr<Texture2D>> textures;
    RefPtr<Node> root;
};

void BM_VisitAndBatchNull(benchmark::State& state) {
    SpriteScene scene(static_cast<int>(state.range(0)));
    DrawQueue queue;
    NullRenderer renderer;
    for (auto _ : state) {
        // Emptied first, so that the visit does not add to the previous frame's commands.
        queue.clear();
        scene.root->visit(queue, AffineTransform::identity());
        renderer.render(queue);
        benchmark::DoNotOptimize(renderer.drawCallsLastFrame());
    }
    state.counters["sprites"] = kSprites;
    state.counters["drawCalls"] = renderer.drawCallsLastFrame();
    // One item is one whole frame, so the reported items per second are frames, not sprites.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VisitAndBatchNull)->ArgName("atlases")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_GlOffscreenFrame(benchmark::State& state) {
    std::string whyNot;
    // Declared before the renderer, so it is destroyed after it and outlives the renderer's GL
    // objects.
    std::unique_ptr<gl::OffscreenSurface> surface =
        gl::OffscreenSurface::create(720, 1280, gl::ContextApi::GlesAny, &whyNot);
    if (!surface) {
        state.SkipWithError(("no offscreen GL: " + whyNot).c_str());
        return;
    }
    std::unique_ptr<gl::GlRenderer> renderer = gl::GlRenderer::create();
    if (!renderer) {
        state.SkipWithError("no GL renderer");
        return;
    }
    renderer->setFrameSize(720, 1280);
    renderer->setDesignSize(Size(720, 1280));
    SpriteScene scene(static_cast<int>(state.range(0)));
    DrawQueue queue;
    for (auto _ : state) {
        queue.clear();
        scene.root->visit(queue, AffineTransform::identity());
        renderer->render(queue);
        glFinish(); // count the GPU's work in the frame, not just its submission
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer->drawCallsLastFrame();
    state.SetLabel(surface->description());
}
// Real time is used because the wait in glFinish is not CPU time; the fps rate is then also taken
// over real time.
BENCHMARK(BM_GlOffscreenFrame)
    ->ArgName("atlases")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
