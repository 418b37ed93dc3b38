// The engine's GL renderer against SDL2's own renderer on the same scene: N sprites of 64 x 64 from
// one 256 x 256 texture, each turned, scaled and half see-through, blended over a cleared frame of
// 720 x 1280 and sampled linearly. SDL draws through its "opengles2" driver in a window of its
// "offscreen" video driver; the engine draws into its offscreen surface. Both run on the same GL
// driver in this thread, one frame of each in turn. Each frame starts with its context current and
// is timed from its first call to the end of glFinish (wall) and by the CPU time of this thread
// (what the renderer costs the game, the driver's own rasteriser threads aside).
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenSurface.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kSide = 256;
constexpr int kCell = 64;

struct SpritePlace {
    float x, y, angle, scale;
    std::uint8_t alpha;
    int cell;
};

std::vector<SpritePlace> spritesOf(int count) {
    std::vector<SpritePlace> sprites;
    for (int i = 0; i < count; ++i) {
        sprites.push_back({float((i * 37) % kWidth), float((i * 53) % kHeight), float((i * 29) % 360),
                           0.6f + float(i % 5) * 0.2f, static_cast<std::uint8_t>(120 + i % 120), i % 16});
    }
    return sprites;
}

// Opaque gradients in 16 cells, premultiplied (alpha 255, so straight and premultiplied agree).
std::vector<std::uint8_t> texturePixels() {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                         static_cast<std::uint8_t>(255 - x), 255});
        }
    }
    return pixels;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
};

template <typename Frame>
Timing timed(Frame&& frame) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    frame();
    glFinish();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
            threadCpuSeconds() - cpuStart};
}

class SdlScene {
public:
    bool open() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        window_ = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer_) {
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        driver_ = info.name;
        context_ = SDL_GL_GetCurrentContext();
        std::vector<std::uint8_t> pixels = texturePixels();
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), kSide * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        return context_ && texture_;
    }
    ~SdlScene() {
        if (texture_) {
            SDL_DestroyTexture(texture_);
        }
        if (renderer_) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_Quit();
    }

    void makeCurrent() {
        // The engine's surface was made current behind SDL's back: make SDL's current again for real.
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_MakeCurrent(window_, context_);
    }
    void draw(const std::vector<SpritePlace>& sprites) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const SpritePlace& s : sprites) {
            const SDL_Rect source{(s.cell % 4) * kCell, (s.cell / 4) * kCell, kCell, kCell};
            const float side = kCell * s.scale;
            // SDL's y runs down; the engine's up. The pictures differ by that mirror only.
            const SDL_FRect target{s.x - side / 2, float(kHeight) - s.y - side / 2, side, side};
            SDL_SetTextureAlphaMod(texture_, s.alpha);
            SDL_RenderCopyExF(renderer_, texture_, &source, &target, s.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer_);
    }
    const char* driver() const { return driver_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    const char* driver_ = "";
};

class EngineScene {
public:
    bool open(const std::vector<SpritePlace>& sprites) {
        surface_ = engine::gl::OffscreenSurface::create(kWidth, kHeight, engine::gl::ContextApi::GlesAny);
        if (!surface_) {
            return false;
        }
        renderer_ = engine::gl::GlRenderer::create();
        if (!renderer_) {
            return false;
        }
        renderer_->setFrameSize(kWidth, kHeight);
        renderer_->setDesignSize(engine::Size(kWidth, kHeight));
        texture_ = engine::Texture2D::createWithImage(engine::Image{kSide, kSide, texturePixels()});
        root_ = engine::Node::create();
        for (const SpritePlace& s : sprites) {
            const engine::Rect cell(float((s.cell % 4) * kCell), float((s.cell / 4) * kCell), kCell, kCell);
            engine::RefPtr<engine::Sprite> sprite =
                engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(texture_, cell).get());
            sprite->setPosition(s.x, s.y);
            sprite->setRotation(s.angle);
            sprite->setScale(s.scale);
            sprite->setOpacity(s.alpha);
            root_->addChild(sprite);
        }
        return true;
    }
    void makeCurrent() { surface_->makeCurrent(); }
    void draw() {
        queue_.clear();
        root_->visit(queue_, engine::AffineTransform::identity());
        renderer_->render(queue_);
    }

private:
    std::unique_ptr<engine::gl::OffscreenSurface> surface_;
    std::unique_ptr<engine::gl::GlRenderer> renderer_;
    engine::RefPtr<engine::Texture2D> texture_;
    engine::RefPtr<engine::Node> root_;
    engine::DrawQueue queue_;
};

void BM_SpritesEngineVsSdl(benchmark::State& state) {
    const std::vector<SpritePlace> sprites = spritesOf(static_cast<int>(state.range(0)));
    SdlScene sdl;
    EngineScene ours;
    if (!sdl.open() || !ours.open(sprites)) {
        state.SkipWithError("no offscreen GL for SDL or the engine");
        return;
    }
    // Each side's context is made current before its frame starts: a program of either kind keeps
    // its one context current, so switching between the two is no part of a frame's cost.
    auto sdlFrame = [&] {
        sdl.makeCurrent();
        return timed([&] { sdl.draw(sprites); });
    };
    auto ourFrame = [&] {
        ours.makeCurrent();
        return timed([&] { ours.draw(); });
    };
    for (int warm = 0; warm < 5; ++warm) { // uploads, shader compiles, first allocations
        sdlFrame();
        ourFrame();
    }
    Timing sdlTotal;
    Timing ourTotal;
    for (auto _ : state) {
        const Timing a = sdlFrame();
        const Timing b = ourFrame();
        sdlTotal.wall += a.wall;
        sdlTotal.cpu += a.cpu;
        ourTotal.wall += b.wall;
        ourTotal.cpu += b.cpu;
        state.SetIterationTime(b.wall);
    }
    const double frames = double(state.iterations());
    state.counters["sdl_ms"] = 1e3 * sdlTotal.wall / frames;
    state.counters["engine_ms"] = 1e3 * ourTotal.wall / frames;
    state.counters["ratio"] = ourTotal.wall / sdlTotal.wall;
    state.counters["sdl_cpu_ms"] = 1e3 * sdlTotal.cpu / frames;
    state.counters["engine_cpu_ms"] = 1e3 * ourTotal.cpu / frames;
    state.counters["cpu_ratio"] = ourTotal.cpu / sdlTotal.cpu;
    state.SetLabel(sdl.driver());
}
BENCHMARK(BM_SpritesEngineVsSdl)
    ->ArgName("sprites")
    ->Arg(250)
    ->Arg(500)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
