/*
 * Plans a batch of games from the command line, has playGames run them, and turns the results into
 * either a soak summary or a score report with its plot. Setups and results sit in two vectors
 * matched by index, which is how both summaries tie a result to its mode and strategy. The scratch
 * directory and the engine's caches are cleaned up before the summary is made. The exit status is
 * 0 on success, 1 for failed games or unwritten output, and kUsageStatus for bad options.
 */
#include "BotOptions.h"
#include "BotReport.h"
#include "GamePool.h"
#include "ProgressBar.h"
#include "ScorePlot.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/AtomicFile.h"
#include "modes/ModeScene.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <unistd.h>

namespace {

using namespace velmora::bot;

constexpr int kUsageStatus = 2;

// A normal run plays options.games games for each pair of mode and strategy, so 2 modes, 3
// strategies and 10 games give 60 setups. Game i has the same seed in every pair, which lets
// strategies be compared on equal seeds. In a soak, options.games is the total.
std::vector<GameSetup> plannedGames(const BotOptions& options) {
    std::vector<GameSetup> games;
    const auto add = [&](velmora::desktop::StartMode mode, Strategy strategy, std::uint32_t index) {
        GameSetup setup;
        setup.mode = mode;
        setup.strategy = strategy;
        setup.seed = options.seed + index;
        setup.watchVideos = options.watchVideos;
        setup.maxFrames = options.maxFrames;
        if (options.soak) {
            setup.soakSeed = options.seed * 7919u + index;
        }
        games.push_back(setup);
    };
    if (options.soak) {
        // The soak goes round the modes and strategies, one game each.
        for (int i = 0; i < options.games; ++i) {
            // The mode changes with each game and the strategy after each full round of modes:
            // with 2 modes and 3 strategies, game 3 takes mode 1 and strategy 1, and game 6 starts
            // over. Both lists must be non-empty.
            const auto mode = options.modes[i % options.modes.size()];
            const auto strategy = options.strategies[(i / options.modes.size()) % options.strategies.size()];
            add(mode, strategy, static_cast<std::uint32_t>(i));
        }
        return games;
    }
    for (const auto mode : options.modes) {
        for (const Strategy strategy : options.strategies) {
            for (int i = 0; i < options.games; ++i) {
                add(mode, strategy, static_cast<std::uint32_t>(i));
            }
        }
    }
    return games;
}

// The process id gives runs at the same time separate directories. With the error_code form, a
// /dev/shm that cannot be examined counts as absent, and the system's temporary directory is used.
std::filesystem::path scratchDirectory() {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    return base / ("velmora-bot-" + std::to_string(getpid()));
}

struct SoakTally {
    int games = 0;
    int lost = 0;
    int crashes = 0;
    int faults = 0;
    std::uint64_t frames = 0;
    std::size_t mostBlocks = 0;
    std::size_t mostBursts = 0;
    std::size_t nodesLeft = 0;
};

int report(const BotOptions& options, const std::vector<GameSetup>& games,
           const std::vector<GameResult>& results) {
    std::vector<GameSeries> series;
    // Holds indexes into series rather than pointers, which push_back could leave dangling.
    std::map<std::pair<int, int>, std::size_t> where;
    int failed = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto key = std::pair{static_cast<int>(games[i].mode), static_cast<int>(games[i].strategy)};
        // Comes before the status check, so a pair whose games all failed still gets a series,
        // with no figures in it.
        if (!where.count(key)) {
            where[key] = series.size();
            series.push_back({games[i].mode, games[i].strategy, {}});
        }
        if (results[i].status != 0) {
            ++failed;
            std::cerr << "velmora-bot: game " << i << " failed (" << results[i].status << ") "
                      << results[i].fault << "\n";
            continue;
        }
        series[where[key]].games.push_back(results[i].figures);
    }
    bool written =
        engine::replaceFileAtomically(options.report, reportJson(series, options.seed, options.watchVideos));
    // The call stands first in the condition so that the plot is drawn even when the JSON could
    // not be written.
    written = drawScorePlot(series, options.plot) && written;
    std::cout << "report " << options.report.string() << ", plot " << options.plot.string() << "\n";
    if (!written) {
        std::cerr << "velmora-bot: cannot write the report or the plot\n";
        return 1;
    }
    return failed > 0 ? 1 : 0;
}

int soakSummary(const std::vector<GameSetup>& games, const std::vector<GameResult>& results) {
    SoakTally tally;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const GameResult& result = results[i];
        ++tally.games;
        tally.lost += result.figures.lost ? 1 : 0;
        tally.frames += result.figures.frames;
        // A status of -1 counts as a crash; being non-zero, it also counts as a fault below, so
        // crashes never exceed faults.
        tally.crashes += result.status == -1 ? 1 : 0;
        tally.mostBlocks = std::max(tally.mostBlocks, result.pools.blocks);
        tally.mostBursts = std::max(tally.mostBursts, result.pools.bursts);
        tally.nodesLeft += result.nodesLeft;
        if (result.status != 0 || !result.fault.empty()) {
            ++tally.faults;
            std::cerr << "velmora-bot: soak game " << i << " (seed " << games[i].seed << ", "
                      << velmora::desktop::startModeName(games[i].mode) << "): status " << result.status
                      << " " << result.fault << "; record " << result.record.string() << "\n";
        }
    }
    // The minutes are whole ones at 60 frames a second: 108000 frames print as 30.
    std::cout << "soak: " << tally.games << " games (" << tally.lost << " played to the end), "
              << tally.frames << " frames (" << tally.frames / 60 / 60 << " min of play), " << tally.crashes
              << " crashes, " << tally.faults << " games with a fault\n"
              << "pools at rest at the end of a game: at most " << tally.mostBlocks << " blocks (built with "
              << velmora::ModeScene::kBlockPoolSize << "), at most " << tally.mostBursts
              << " bursts (built with " << velmora::ModeScene::kParticlePoolSize
              << "); live nodes left over after the games: " << tally.nodesLeft << "\n";
    return tally.faults > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = parseBotOptions(args);
    if (auto* why = std::get_if<std::string>(&parsed)) {
        std::cerr << "velmora-bot: " << *why << "\nTry 'velmora-bot --help' for the options.\n";
        return kUsageStatus;
    }
    // Refers into parsed, which must therefore outlive it.
    const BotOptions& options = std::get<BotOptions>(parsed);
    if (options.help) {
        std::cout << botUsage();
        return 0;
    }
    const std::vector<GameSetup> games = plannedGames(options);
    // Sized up front so that the callback can store each result at its game's index, whatever the
    // order in which games finish.
    std::vector<GameResult> results(games.size());
    const std::filesystem::path scratch = scratchDirectory();
    {
        ProgressBar progress(games.size());
        playGames(games, options.jobs, scratch, options.records,
                  [&](std::size_t index, const GameResult& result) {
                      results[index] = result;
                      progress.advance(std::string(velmora::desktop::startModeName(games[index].mode)) + " " +
                                       std::string(strategyName(games[index].strategy)) + ": " +
                                       std::to_string(result.figures.score));
                  });
    }
    std::error_code error;
    // With the error_code form a failed clean-up does not throw, so the results are still
    // reported.
    std::filesystem::remove_all(scratch, error);
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    return options.soak ? soakSummary(games, results) : report(options, games, results);
}
