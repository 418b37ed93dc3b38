// Frame cost of Classic and Arcade play, headless with the null renderer: whole games played through
// touches by the first-fit player (seeded), a resumed game whose one move clears four lines, and an
// Arcade clear of six star blocks whose stars fly into the energy ball. Each frame is
// timed from the start of the Director's frame (input, timers, actions, scene step, visiting the tree
// into the draw queue and the null backend's batching) to its end, in this thread's CPU time (the
// machine is shared: a frame preempted half-way would otherwise count the other programs' time); the
// draw calls are those the null backend counted for the frame.
#include "../tests/test_support/HeadlessMode.h"
#include "modes/ArcadeScene.h"
#include "modes/ClassicScene.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace velmora;
using namespace velmora::testing;
using HeadlessClassic = HeadlessMode<ClassicScene>;
using HeadlessArcade = HeadlessMode<ArcadeScene>;

struct FrameSample {
    double micros = 0;
    int drawCalls = 0;
};

// Times every frame the harness runs.
class FrameTimer : public engine::testing::HarnessExtension {
public:
    explicit FrameTimer(const engine::NullRenderer& renderer) : renderer_(renderer) {}
    void beforeFrame(engine::testing::Harness&) override { start_ = threadCpuMicros(); }
    void afterFrame(engine::testing::Harness&) override {
        const double elapsed = threadCpuMicros() - start_;
        if (recording) {
            samples.push_back({elapsed, static_cast<int>(renderer_.lastFrameDrawCalls().size())});
        }
    }
    bool recording = true;
    std::vector<FrameSample> samples;

private:
    static double threadCpuMicros() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e6 + double(now.tv_nsec) * 1e-3;
    }

    const engine::NullRenderer& renderer_;
    double start_ = 0;
};

void ensureResources() {
    static const bool loaded = [] {
        loadGameResources(VELMORA_RESOURCES);
        return true;
    }();
    (void)loaded;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void report(benchmark::State& state, const std::vector<FrameSample>& samples, const std::string& prefix) {
    std::vector<double> times;
    std::vector<double> calls;
    for (const FrameSample& sample : samples) {
        times.push_back(sample.micros);
        calls.push_back(sample.drawCalls);
    }
    state.counters[prefix + "frames"] = static_cast<double>(samples.size());
    state.counters[prefix + "median_us"] = median(times);
    state.counters[prefix + "worst_us"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
    state.counters[prefix + "calls_median"] = median(calls);
    state.counters[prefix + "calls_max"] = calls.empty() ? 0 : *std::max_element(calls.begin(), calls.end());
}

// Whole games: from the first deal until the grey board, three seeds an iteration.
template <typename Headless>
void BM_SteadyPlay(benchmark::State& state) {
    ensureResources();
    std::vector<FrameSample> all;
    int moves = 0;
    for (auto _ : state) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            std::srand(seed);
            Headless game;
            FrameTimer& timer = game.harness.template addExtension<FrameTimer>(game.renderer);
            timer.recording = false;
            game.start();
            game.harness.step(2);
            timer.recording = true;
            moves += static_cast<int>(game.playUntilStuck().size());
            game.harness.stepSeconds(3.5f);
            double total = 0;
            for (const FrameSample& sample : timer.samples) {
                total += sample.micros;
            }
            state.SetIterationTime(total / 1e6);
            all.insert(all.end(), timer.samples.begin(), timer.samples.end());
        }
    }
    report(state, all, "");
    state.counters["moves_per_game"] =
        static_cast<double>(moves) / (3.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SteadyPlay<HeadlessClassic>)
    ->Name("BM_ClassicSteadyPlay")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// Arcade games carry stars on two deals in three; their clears send stars flying to the ball.
BENCHMARK(BM_SteadyPlay<HeadlessArcade>)
    ->Name("BM_ArcadeSteadyPlay")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Two full rows and two full columns but for a 2 x 2 corner: the square completes all four.
std::string fourLineBoard() {
    std::string text;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const bool inLines = row >= 6 || col <= 1;
            const bool corner = row >= 6 && col <= 1;
            text += (text.empty() ? "" : ",") + std::string(inLines && !corner ? "4" : "0");
        }
    }
    return text;
}

// The frame of the drop that clears four lines, and the frames of its aftermath (bursts, floating
// score, praise, shake) over the next 1.5 s.
void BM_ClassicFourLineClear(benchmark::State& state) {
    ensureResources();
    std::vector<FrameSample> clearFrames;
    std::vector<FrameSample> aftermath;
    for (auto _ : state) {
        std::srand(7);
        HeadlessClassic game;
        GameSave save;
        save.hasSave = true;
        save.boardInfo = fourLineBoard();
        save.shapeInfo = "9:2,0:3,0:5";
        game.userData().saveClassicMode(save);
        game.start();
        game.harness.stepSeconds(HeadlessClassic::kSettleSeconds);
        const Move move = game.predict(0, {6, 0});
        if (move.lines != 4) {
            state.SkipWithError("the scripted move does not clear four lines");
            return;
        }
        FrameTimer& timer = game.harness.addExtension<FrameTimer>(game.renderer);
        game.play(move, 1.5f);
        // The drag is the touch-down, the moves and the release; the release frame is the clear.
        const std::size_t clearIndex = HeadlessClassic::kDragMoves + 1;
        clearFrames.push_back(timer.samples.at(clearIndex));
        aftermath.insert(aftermath.end(), timer.samples.begin() + clearIndex + 1, timer.samples.end());
        state.SetIterationTime(timer.samples.at(clearIndex).micros / 1e6);
    }
    // Kept in the figures: a fresh process must not pay for anything on its first big clear.
    if (!clearFrames.empty()) {
        state.counters["clear_first_us"] = clearFrames.front().micros;
    }
    report(state, clearFrames, "clear_");
    report(state, aftermath, "after_");
}
BENCHMARK(BM_ClassicFourLineClear)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

// Row 7 full but for its first cell, six of its blocks carrying stars, and a ball of five stars: the
// single block clears the row, and the six stars fly for up to 2 s, charging the ball as they land.
void BM_ArcadeStarClear(benchmark::State& state) {
    ensureResources();
    std::vector<FrameSample> clearFrames;
    std::vector<FrameSample> flight;
    for (auto _ : state) {
        std::srand(7);
        HeadlessArcade game;
        GameSave save;
        save.hasSave = true;
        save.boardInfo = std::string(56 * 2, '0');
        for (std::size_t cell = 1; cell < save.boardInfo.size(); cell += 2) {
            save.boardInfo[cell] = ',';
        }
        save.boardInfo += "0,3:1,3:1,3:1,3:1,3:1,3:1,3";
        save.shapeInfo = "0:3,9:2,7:5";
        game.userData().saveArcadeMode(save);
        game.userData().setArcadeStarCount(5);
        game.start();
        game.harness.stepSeconds(HeadlessArcade::kSettleSeconds);
        const Move move = game.predict(0, {7, 0});
        if (move.lines != 1) {
            state.SkipWithError("the scripted move does not clear the star row");
            return;
        }
        FrameTimer& timer = game.harness.addExtension<FrameTimer>(game.renderer);
        game.play(move, 2.5f);
        if (game.scene()->getEnergyBall()->getStarCount() != 11) {
            state.SkipWithError("the six stars did not reach the ball");
            return;
        }
        const std::size_t clearIndex = HeadlessArcade::kDragMoves + 1;
        clearFrames.push_back(timer.samples.at(clearIndex));
        flight.insert(flight.end(), timer.samples.begin() + clearIndex + 1, timer.samples.end());
        state.SetIterationTime(timer.samples.at(clearIndex).micros / 1e6);
    }
    report(state, clearFrames, "clear_");
    report(state, flight, "stars_");
}
BENCHMARK(BM_ArcadeStarClear)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
