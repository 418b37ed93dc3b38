// Fit tests on a crowded board: piece generation and the game-over check ask them for every piece
// after every move.
#include "core/CellGrid.h"
#include "core/ShapeCells.h"
#include "core/ShapeConfig.h"
#include "engine/platform/FileAccess.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using velmora::BoardCoords;
using velmora::CellGrid;

std::vector<BoardCoords> dealtPieces() {
    engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
    velmora::ShapeConfig& config = *velmora::ShapeConfig::getInstance();
    // The config is a shared instance, so it is parsed only while it holds no shapes; later
    // benchmarks in the process reuse them.
    if (config.getShapeCount() == 0) {
        config.parse();
    }
    std::vector<BoardCoords> pieces;
    velmora::ShapeData data;
    // Both ends count: ids 0 to 34 give 35 pieces.
    for (int id = 0; id <= 34; ++id) {
        config.getShapeData(id, &data);
        pieces.push_back(velmora::toBoardOffsets(data.coords));
    }
    return pieces;
}

// About `percent` of the cells taken, at random.
CellGrid crowdedGrid(int percent) {
    // The fixed seed gives the same board in every run with the same standard library, which keeps
    // timings comparable.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> roll(0, 99);
    CellGrid grid;
    for (int row = 0; row < velmora::kBoardSize; ++row) {
        for (int col = 0; col < velmora::kBoardSize; ++col) {
            // Rolls run from 0 to 99, so 0 percent takes no cell and 50 takes those that roll 0 to
            // 49. Each cell uses one roll whatever the percentage, so the cells taken at 50 are
            // also taken at 80.
            grid.setType({row, col}, roll(random) < percent ? 1 : 0);
        }
    }
    return grid;
}

// Pieces and grid are built before the timed loop, so only the fit tests are measured.
void BM_CanPlaceEveryDealtPiece(benchmark::State& state) {
    const auto pieces = dealtPieces();
    const CellGrid grid = crowdedGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int fitting = 0;
        for (const BoardCoords& piece : pieces) {
            fitting += grid.canPlace(piece) ? 1 : 0;
        }
        benchmark::DoNotOptimize(fitting);
    }
    // One item is one piece tested: 1000 iterations over 35 pieces count as 35000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pieces.size()));
}
BENCHMARK(BM_CanPlaceEveryDealtPiece)->Arg(0)->Arg(50)->Arg(80)->Arg(95);

// Asks for the full list of heads where the benchmark above needs only a yes or no, so the cost of
// producing each list is included.
void BM_ValidHeadsOfEveryDealtPiece(benchmark::State& state) {
    const auto pieces = dealtPieces();
    const CellGrid grid = crowdedGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t heads = 0;
        for (const BoardCoords& piece : pieces) {
            heads += grid.validHeads(piece).size();
        }
        benchmark::DoNotOptimize(heads);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pieces.size()));
}
BENCHMARK(BM_ValidHeadsOfEveryDealtPiece)->Arg(0)->Arg(50)->Arg(80);

} // namespace

BENCHMARK_MAIN();
