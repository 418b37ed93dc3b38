/*
 * Assembles a run of the game and takes it apart again. runDesktop, replayGame and runHeadless
 * settle the options and the record session, then meet in runGame, which opens resources and
 * settings, builds the host and passes the application to the windowed or the offscreen platform.
 * The offscreen option or the presence of a player decides that choice, and the sound backend with
 * it. The order of teardown matters: the host goes before the session is finished, and SDL is shut
 * down last.
 */
#include "DesktopRun.h"

#include "AnsweringDialogs.h"
#include "CommandLine.h"
#include "DesktopHost.h"
#include "RecordSession.h"
#include "ScriptedInput.h"
#include "SdlDialogs.h"
#include "SdlHaptics.h"
#include "StartupReport.h"
#include "engine/base/Log.h"
#include "engine/gl/GlRenderer.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/platform/SettingsStore.h"
#include "engine/sdl/OffscreenPlatform.h"
#include "engine/sdl/SdlMixerAudioBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlWindow.h"
#include "modes/ArcadeScene.h"
#include "modes/BombScene.h"
#include "modes/ClassicScene.h"

#include <SDL.h>
#include <climits>
#include <ctime>
#include <functional>
#include <iostream>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace velmora::desktop {

namespace {

constexpr const char* kTitle = "Velmora";

// The build's Resources/ when run from the build tree, else Resources/ beside the executable.
std::filesystem::path findResources() {
    // The error_code overloads keep a missing path from throwing. If the executable's own link
    // cannot be read, "Resources" is taken relative to the working directory.
    std::error_code error;
    const std::filesystem::path built = VELMORA_DEFAULT_RESOURCES;
    if (std::filesystem::is_directory(built, error)) {
        return built;
    }
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("Resources") : executable.parent_path() / "Resources";
}

// Pictures, frame lists, fonts, sounds and text assets all resolve against this one root.
void useResources(const std::filesystem::path& root) {
    engine::FileAccess::getInstance().setResourceRoot(root);
}

void useDataDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    // A directory that already exists leaves `error` clear. A real failure is logged and the run
    // goes on.
    std::filesystem::create_directories(directory, error);
    if (error) {
        engine::logWarning("cannot create " + directory.string() + " (" + error.message() +
                           "); nothing will be saved");
    }
    engine::SettingsStore::getInstance().openDirectory(directory);
}

// Dialogs are shown in the window; without one they are answered by the command line. A replay
// asks nobody: the record holds the answers.
std::unique_ptr<Dialogs> createDialogs(const DesktopOptions& options, const HeadlessPlayer* player) {
    // A player without a screen reads no transcript of the dialogs.
    static std::ostream nowhere(nullptr);
    // `nowhere` has no buffer, so what is written to it is dropped. It is static because the
    // dialogs live on in the host after this function returns.
    auto answering =
        std::make_unique<AnsweringDialogs>(options.watchRewardedVideos, player ? nowhere : std::cout);
    if (options.offscreen || !options.replay.empty() || player) {
        return answering;
    }
    return std::make_unique<SdlDialogs>(std::move(answering));
}

std::unique_ptr<DesktopHost> createHost(const DesktopOptions& options, RecordSession* session,
                                        const HeadlessPlayer* player) {
    DesktopHost::Services services;
    services.dialogs = createDialogs(options, player);
    services.vibrator = std::make_unique<SdlHaptics>();
    if (session) {
        services.rewardCallbacks = session->rewardCallbacks();
    }
    auto host = std::make_unique<DesktopHost>(options.dataDir, options.ads, std::move(services));
    host->install();
    return host;
}

// Classic shares the final return with a value outside the enum, so there is a profile to return
// in either case. A new mode without a case of its own would start as Classic.
const ModeProfile& modeProfile(StartMode mode) {
    switch (mode) {
    case StartMode::Arcade:
        return ArcadeScene::profile();
    case StartMode::Bomb:
        return BombScene::profile();
    case StartMode::Classic:
        break;
    }
    return ClassicScene::profile();
}

// The player's script feeds the game, and its end comes after the session's.
void addPlayer(engine::InputHooks& hooks, const HeadlessPlayer& player) {
    hooks.feed = player.feed;
    // The old atEnd is moved into the new function before hooks.atEnd is overwritten, so the
    // session's step is kept. Both are tested because calling an empty std::function throws.
    hooks.atEnd = [sessionEnd = std::move(hooks.atEnd), playerEnd = player.atEnd] {
        if (sessionEnd) {
            sessionEnd();
        }
        if (playerEnd) {
            playerEnd();
        }
    };
}

int runApplication(std::unique_ptr<engine::Application> application, const DesktopOptions& options,
                   engine::InputHooks hooks, const HeadlessPlayer* player, std::function<void()> frameShown) {
    const engine::Size frame{static_cast<float>(options.window.width),
                             static_cast<float>(options.window.height)};
    if (player) {
        addPlayer(hooks, *player);
    }
    if (options.offscreen || player) {
        engine::Audio::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        engine::OffscreenPlatform::Options offscreen;
        offscreen.title = kTitle;
        offscreen.frameSize = frame;
        // A feed lifts the frame limit: options.frames counts only for offscreen runs without one.
        offscreen.frames = hooks.feed ? INT_MAX : options.frames;
        offscreen.screenshot = options.screenshot;
        offscreen.draw = player == nullptr;
        offscreen.keepTextures = player != nullptr;
        offscreen.input = std::move(hooks);
        return engine::OffscreenPlatform::run(std::move(application), offscreen);
    }
    engine::Audio::getInstance().setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
    engine::SdlPlatform::Options platform;
    platform.window.title = kTitle;
    platform.window.width = options.window.width;
    platform.window.height = options.window.height;
    platform.makeRenderer = [] {
        return std::unique_ptr<engine::Renderer>(engine::gl::GlRenderer::create());
    };
    platform.input = std::move(hooks);
    platform.frameShown = std::move(frameShown);
    return engine::SdlPlatform::run(std::move(application), std::move(platform));
}

// A replay goes into a directory of its own unless it was given one.
class ReplayDirectory {
public:
    // mkdtemp rewrites the X's in place, so the pattern has to be a writable string. If it fails,
    // path_ stays empty, and replayGame checks for that. owned_ is set only for a directory made
    // here, which keeps the destructor from deleting one that was given.
    explicit ReplayDirectory(std::filesystem::path given) : path_(std::move(given)) {
        if (!path_.empty()) {
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-replay-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            path_ = pattern;
            owned_ = true;
        }
    }
    ~ReplayDirectory() {
        if (owned_) {
            std::error_code error;
            std::filesystem::remove_all(path_, error);
        }
    }
    ReplayDirectory(const ReplayDirectory&) = delete;
    ReplayDirectory& operator=(const ReplayDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool owned_ = false;
};

int runGame(const DesktopOptions& options, RecordSession* session, const HeadlessPlayer* player = nullptr) {
    // Tested before the settings store is opened and the host is built, so a run that needs a
    // window and cannot have one stops with a message.
    if (!options.offscreen && !player && !engine::SdlWindow::displayAvailable()) {
        std::cerr << "velmora: no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?).\n"
                     "Run it under xvfb-run (xvfb-run build/app/desktop/velmora), or draw without a window:\n"
                     "  velmora --offscreen --frames 120 --screenshot out.png\n";
        SDL_Quit();
        return 1;
    }
    std::optional<ScriptedInput> scriptedInput;
    if (!options.inputScript.empty()) {
        std::string error;
        std::optional<std::vector<ScriptedEvent>> events = readInputScript(options.inputScript, error);
        if (!events) {
            std::cerr << "velmora: " << error << "\n";
            return kUsageExitStatus;
        }
        scriptedInput.emplace(std::move(*events));
    }
    useResources(findResources());
    useDataDirectory(options.dataDir);
    if (session) {
        session->fixTheDate();
    }

    std::unique_ptr<DesktopHost> host = createHost(options, session, player);
    std::optional<StartupReport> startupReport;
    std::function<void()> frameShown;
    if (options.reportStartup) {
        startupReport.emplace(std::cerr);
        // The lambda refers to the local startupReport, which is reset only after runApplication
        // has returned.
        frameShown = [&startupReport] { startupReport->frameShown(); };
    }
    int status =
        runApplication(createGameApp(options.seed, options.mode), options,
                       session ? session->hooks() : engine::InputHooks{}, player, std::move(frameShown));
    startupReport.reset();
    scriptedInput.reset();
    // The host's destructor has run by the time finish() is given the data directory. A run that
    // failed is not finished and keeps its own status.
    host.reset();
    if (session && status == 0) {
        status = session->finish(options.dataDir);
    }
    // The windowed sound backend sits on SDL_mixer, so it has to go before SDL_Quit.
    engine::Audio::destroyInstance();
    SDL_Quit();
    return status;
}

// Everything the record fixes replaces what the command line said; a record that cannot be played
// is refused before anything runs.
int replayGame(DesktopOptions options) {
    auto loaded = RecordSession::forReplay(options.replay);
    if (auto* why = std::get_if<std::string>(&loaded)) {
        std::cerr << "velmora: " << *why << "\n";
        return kUsageExitStatus;
    }
    // The reference points into `loaded`, which therefore has to stay alive until runGame returns.
    // So does `directory`, whose destructor deletes a temporary directory that finish() still
    // gets.
    RecordSession& session = *std::get<std::unique_ptr<RecordSession>>(loaded);
    const ReplayDirectory directory(options.dataDir);
    if (directory.path().empty()) {
        std::cerr << "velmora: cannot make a directory for the replay\n";
        return 1;
    }
    if (const std::string why = session.prepareReplayDirectory(directory.path()); !why.empty()) {
        std::cerr << "velmora: " << why << "\n";
        return kUsageExitStatus;
    }
    const GameRecord& record = session.record();
    // `options` is a copy, so the caller's stay as they were. A record without a mode clears one
    // given on the command line. options.replay stays set, which makes createDialogs choose the
    // answering dialogs even when the replay has a window.
    options.dataDir = directory.path();
    options.seed = record.seed;
    options.window = record.window;
    options.ads = record.ads;
    options.mode = record.mode;
    return runGame(options, &session);
}

} // namespace

// The caller owns the session, and the seed and data directory are used just as the options hold
// them.
int runHeadless(const DesktopOptions& options, RecordSession& session, const HeadlessPlayer& player) {
    return runGame(options, &session, &player);
}

int runDesktop(const DesktopOptions& options) {
    // A replay wins when both a replay and a record file are given.
    if (!options.replay.empty()) {
        return replayGame(options);
    }
    if (options.record.empty()) {
        return runGame(options, nullptr);
    }
    DesktopOptions recording = options;
    // A recorded run needs a known seed. Without one in the options the current time is used, and
    // the same number goes to the game and to the session.
    recording.seed = options.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
    std::unique_ptr<RecordSession> session = RecordSession::forRecording(recording, *recording.seed);
    return runGame(recording, session.get());
}

std::unique_ptr<GameApp> createGameApp(std::optional<unsigned> seed, std::optional<StartMode> mode) {
    auto game = std::make_unique<GameApp>(seed);
    if (mode) {
        game->setNextSceneFactory(modeProfile(*mode).create);
    }
    return game;
}

} // namespace velmora::desktop
