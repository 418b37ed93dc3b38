// The work of the loading scene that the player waits for on top of its fixed second of timers:
// launching the game, decoding the five atlases in the background and registering their frames,
// and parsing the shape catalogue.

#include "core/ShapeConfig.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/FileAccess.h"
#include "engine/testing/Harness.h"
#include "shell/GameApp.h"
#include "shell/LoadingScene.h"

#include <benchmark/benchmark.h>

namespace {

using velmora::GameApp;
using velmora::LoadingScene;

void forgetLoadedAssets() {
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
}

// From launch to the frame in which the fifth atlas has arrived and every frame list is registered.
void BM_LaunchToAtlasesLoaded(benchmark::State& state) {
    engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
    for (auto _ : state) {
        {
            GameApp app(1u);
            engine::testing::Harness harness({720, 1280}, {1080, 1920});
            harness.launch(app);
            auto* loading = dynamic_cast<LoadingScene*>(harness.scene());
            while (loading->getLoadedCount() < 5) {
                engine::TextureCache::getInstance().waitForDecoding();
                harness.step();
            }
            benchmark::DoNotOptimize(
                engine::SpriteFrameCache::getInstance().getSpriteFrameByName("game_block_1.png"));
            state.PauseTiming();
        }
        forgetLoadedAssets();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToAtlasesLoaded)->Unit(benchmark::kMillisecond);

void BM_ParseShapeCatalogue(benchmark::State& state) {
    engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
    for (auto _ : state) {
        velmora::ShapeConfig::getInstance()->parse();
        benchmark::DoNotOptimize(velmora::ShapeConfig::getInstance()->getShapeCount());
        velmora::ShapeConfig::destroyInstance();
    }
}
BENCHMARK(BM_ParseShapeCatalogue)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
