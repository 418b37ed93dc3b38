/*
 * Plays one game headless from a freshly written data directory and gathers what it came to. The
 * settings are written first, then the recording session and the bot are set up, with the soak
 * player wrapped around the bot when a soak seed is given. The run calls back at its end for the
 * figures and pools, and the live node counts taken before and after it are compared last.
 */
#include "GameRun.h"

#include "BotPlayer.h"
#include "DesktopRun.h"
#include "PoolCheck.h"
#include "RecordSession.h"
#include "SoakPlayer.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Node.h"
#include "modes/ArcadeScene.h"
#include "modes/BombScene.h"
#include "modes/ClassicScene.h"
#include "shell/UserData.h"

#include <memory>

namespace velmora::bot {

namespace {

// A player who has been through every tutorial.
void writeStartingSettings(const std::filesystem::path& dataDir) {
    // Whatever an earlier game left in the directory is deleted, its record included, so each game
    // starts from the same settings.
    std::error_code error;
    std::filesystem::remove_all(dataDir, error);
    std::filesystem::create_directories(dataDir, error);
    engine::SettingsStore::getInstance().openDirectory(dataDir);
    UserData& data = *UserData::getInstance();
    data.completeClassicGuide();
    data.completeArcadeGuide();
    data.completeBombGuide();
    // The instance that marked the guides as done is dropped here, so it does not live on into the
    // game.
    UserData::destroyInstance();
}

// The number the home scene's play buttons know the mode by.
int modeNumber(desktop::StartMode mode) {
    // Classic leaves the switch for the return below, which also serves a value outside the
    // enumeration.
    switch (mode) {
    case desktop::StartMode::Arcade:
        return ArcadeScene::profile().mode;
    case desktop::StartMode::Bomb:
        return BombScene::profile().mode;
    case desktop::StartMode::Classic:
        break;
    }
    return ClassicScene::profile().mode;
}

// The game starts in the home scene, as a player's does.
desktop::DesktopOptions optionsFor(const GameSetup& setup) {
    desktop::DesktopOptions options;
    options.dataDir = setup.dataDir;
    options.offscreen = true;
    options.seed = setup.seed;

    options.watchRewardedVideos = setup.watchVideos;
    options.record = setup.dataDir / "game.record";
    return options;
}

} // namespace

GameResult playGame(const GameSetup& setup) {
    writeStartingSettings(setup.dataDir);
    const desktop::DesktopOptions options = optionsFor(setup);
    std::unique_ptr<desktop::RecordSession> session =
        desktop::RecordSession::forRecording(options, setup.seed);

    GameResult result;
    result.record = options.record;
    BotPlayer bot(modeNumber(setup.mode), setup.strategy, setup.maxFrames);
    std::unique_ptr<SoakPlayer> soak;
    engine::InputFeed* feed = &bot;
    // This tests whether a seed is present, not its value, so a soak seed of 0 counts too. The
    // soak player then feeds the input in the bot's place and holds on to the bot.
    if (setup.soakSeed) {
        soak = std::make_unique<SoakPlayer>(bot, *setup.soakSeed, setup.maxFrames);
        feed = soak.get();
    }
    const std::size_t nodesBefore = engine::Node::getLiveCount();
    desktop::HeadlessPlayer player;
    player.feed = feed;
    // The callback works on locals by reference, which is sound because they outlive runHeadless.
    // The pools are measured here and not after the run because measurePools needs the mode scene
    // to be running.
    player.atEnd = [&] {
        bot.takeFigures();
        if (soak) {
            result.pools = measurePools();
            result.fault = poolFault(result.pools);
        }
    };
    result.status = desktop::runHeadless(options, *session, player);
    result.figures = bot.figures();
    const std::size_t nodesAfter = engine::Node::getLiveCount();
    // The counts are unsigned, so a drop from 10 to 8 is reported as 0 instead of wrapping round
    // to a huge number.
    result.nodesLeft = nodesAfter > nodesBefore ? nodesAfter - nodesBefore : 0;
    // A pool fault found at the end takes precedence. Otherwise a change in either direction is a
    // fault, so fewer nodes than before are reported although nodesLeft is 0.
    if (soak && result.fault.empty() && nodesAfter != nodesBefore) {
        result.fault = "live nodes went from " + std::to_string(nodesBefore) + " to " +
                       std::to_string(nodesAfter) + " over the game";
    }
    return result;
}

} // namespace velmora::bot
