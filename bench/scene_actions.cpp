// Per-frame cost of the engine core: a tree of 5,000 nodes, each running a small looping action
// sequence (move, scale with easing, fade, wait), stepped one frame of 1/60 s per iteration; and the
// cost of taking many children off one parent, which must grow linearly with their number.
#include "engine/actions/Actions.h"
#include "engine/draw/DrawQueue.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace engine;

constexpr int kGroups = 50;
constexpr int kNodesPerGroup = 100; // 5,000 nodes in all

// Counts what reaches it without drawing, so the visit and queue cost is measured on its own.
class CountingRenderer : public Renderer {
public:
    void render(const DrawQueue& queue) override { benchmark::DoNotOptimize(queue.commands().size()); }
    bool supportsProgram(ShaderProgram) const override { return true; }
};

RefPtr<IntervalAction> smallSequence(int i) {
    const float offset = static_cast<float>(i % 7);
    return Sequence::create(
        MoveBy::create(0.3f, {10 + offset, -5}), EaseBackOut::create(ScaleTo::create(0.2f, 1.2f)),
        Spawn::create(FadeTo::create(0.25f, 128), RotateBy::create(0.25f, 90)),
        DelayTime::create(0.05f + 0.01f * offset), MoveBy::create(0.3f, {-10 - offset, 5}),
        ScaleTo::create(0.2f, 1.0f), FadeIn::create(0.1f));
}

// Groups under the scene, nodes under the groups; every node loops its own sequence.
RefPtr<Scene> buildScene() {
    auto scene = Scene::create();
    int index = 0;
    for (int g = 0; g < kGroups; ++g) {
        auto group = Node::create();
        group->setPosition(static_cast<float>(g * 14), 100);
        scene->addChild(group, g % 3);
        for (int n = 0; n < kNodesPerGroup; ++n, ++index) {
            auto node = Node::create();
            node->setContentSize({20, 20});
            node->setPosition(0, static_cast<float>(n * 11));
            group->addChild(node, n % 5);
            node->runAction(RepeatForever::create(smallSequence(index)));
        }
    }
    return scene;
}

void BM_StepActions(benchmark::State& state) {
    testing::Harness harness;
    harness.runScene(buildScene());
    harness.step(); // the actions start advancing from the first frame
    for (auto _ : state) {
        harness.step();
    }
    state.counters["nodes"] = kGroups * kNodesPerGroup;
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StepActions)->Unit(benchmark::kMicrosecond);

void BM_StepActionsAndVisit(benchmark::State& state) {
    testing::Harness harness;
    CountingRenderer renderer;
    harness.director().setRenderer(&renderer);
    harness.runScene(buildScene());
    harness.step();
    for (auto _ : state) {
        harness.step();
    }
    state.counters["nodes"] = kGroups * kNodesPerGroup;
}
BENCHMARK(BM_StepActionsAndVisit)->Unit(benchmark::kMicrosecond);

// Building and tearing down the same tree: node creation, running the actions, cleanup.
void BM_BuildAndTearDown(benchmark::State& state) {
    testing::Harness harness;
    harness.runScene(Scene::create());
    for (auto _ : state) {
        auto scene = buildScene();
        harness.scene()->addChild(scene);
        scene->removeFromParent(true);
    }
}
BENCHMARK(BM_BuildAndTearDown)->Unit(benchmark::kMillisecond);

// `count` running children of one parent under the running scene, each with an action and a timer,
// their z-orders cycling through `zOrders` values. The children and their actions stay referenced
// here, so that the timed removal neither builds nor frees them.
struct BusyChildren {
    RefPtr<Node> parent;
    std::vector<RefPtr<Node>> children;
    std::vector<RefPtr<Action>> actions;
};

BusyChildren addBusyChildren(Node& scene, std::size_t count, int zOrders) {
    BusyChildren busy{Node::create(), {}, {}};
    scene.addChild(busy.parent);
    busy.children.reserve(count);
    busy.actions.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        busy.children.push_back(Node::create());
        busy.actions.push_back(RepeatForever::create(smallSequence(static_cast<int>(i))));
        busy.children.back()->runAction(busy.actions.back());
        busy.children.back()->scheduleOnce([](float) {}, 10, "later");
    }
    // Added a z-order at a time, so that each lands at the back of the list (building stays linear)
    // while the draw order still interleaves the children as they were made.
    const auto zCount = static_cast<std::size_t>(zOrders);
    for (std::size_t z = 0; z < zCount; ++z) {
        for (std::size_t i = z; i < count; i += zCount) {
            busy.parent->addChild(busy.children[i], static_cast<int>(z));
        }
    }
    return busy;
}

// Times `remove` taking the busy children off their parent, per child; building the children before
// and releasing them after are left out. The time per child stays flat from 1k to 32k children when
// removal is linear overall, as long as their data fits the caches; the instructions per child stay
// flat regardless. Callgrind counts them over the removal alone, in one iteration:
//   valgrind --tool=callgrind --toggle-collect='*removeFromParent*' bench_scene_actions
//     --benchmark_filter='^BM_RemoveChildrenInReverse/32768$' --benchmark_min_time=0.000001
// (--toggle-collect='*removeAllChildren*' for BM_RemoveAllChildren); with --cache-sim=yes
// --LL=1048576,16,64 it also counts the misses of a 1 MiB second-level cache.
template <typename Remove>
void timeRemoval(benchmark::State& state, int zOrders, Remove remove) {
    const auto count = static_cast<std::size_t>(state.range(0));
    testing::Harness harness;
    harness.runScene(Scene::create());
    for (auto _ : state) {
        state.PauseTiming();
        BusyChildren busy = addBusyChildren(*harness.scene(), count, zOrders);
        state.ResumeTiming();
        remove(busy);
        state.PauseTiming();
        busy.parent->removeFromParent();
        busy = {};
        state.ResumeTiming();
    }
    state.counters["ns_per_child"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
}

void overChildCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->RangeMultiplier(2)
        ->Range(1 << 10, 1 << 15)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);
}

// Removed one by one with cleanup: the first third front to back, the last third back to front,
// then the middle third.
void BM_RemoveChildrenOneByOne(benchmark::State& state) {
    timeRemoval(state, 3, [](BusyChildren& busy) {
        const std::size_t count = busy.children.size();
        const std::size_t third = count / 3;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t index = i < third       ? i
                                      : i < 2 * third ? count - 1 - (i - third)
                                                      : third + (i - 2 * third);
            busy.children[index]->removeFromParent(true);
        }
    });
}
BENCHMARK(BM_RemoveChildrenOneByOne)->Apply(overChildCounts);

// Removed one by one with cleanup, last child first.
void BM_RemoveChildrenInReverse(benchmark::State& state) {
    timeRemoval(state, 3, [](BusyChildren& busy) {
        for (auto child = busy.children.rbegin(); child != busy.children.rend(); ++child) {
            (*child)->removeFromParent(true);
        }
    });
}
BENCHMARK(BM_RemoveChildrenInReverse)->Apply(overChildCounts);

void BM_RemoveAllChildren(benchmark::State& state) {
    timeRemoval(state, 3, [](BusyChildren& busy) { busy.parent->removeAllChildren(true); });
}
BENCHMARK(BM_RemoveAllChildren)->Apply(overChildCounts);

// The parent taken out of the running scene with cleanup, its children still on it.
void BM_CleanupParentOfChildren(benchmark::State& state) {
    timeRemoval(state, 1, [](BusyChildren& busy) { busy.parent->removeFromParent(true); });
}
BENCHMARK(BM_CleanupParentOfChildren)->Apply(overChildCounts);

} // namespace

BENCHMARK_MAIN();
