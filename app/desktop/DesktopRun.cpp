#include "DesktopRun.h"

#include "AnsweringDialogs.h"
#include "CommandLine.h"
#include "DesktopHost.h"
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
#include "modes/ArcadeScene.h"
#include "modes/BombScene.h"
#include "engine/sdl/SdlWindow.h"
#include "modes/ClassicScene.h"

#include <SDL.h>
#include <functional>
#include <iostream>
#include <optional>
#include <system_error>

namespace velmora::desktop {

namespace {

constexpr const char* kTitle = "Velmora";

// The build's Resources/ when run from the build tree, else Resources/ beside the executable.
std::filesystem::path findResources() {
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
    std::filesystem::create_directories(directory, error);
    if (error) {
        engine::logWarning("cannot create " + directory.string() + " (" + error.message() +
                           "); nothing will be saved");
    }
    engine::SettingsStore::getInstance().openDirectory(directory);
}

// Dialogs are shown in the window; without one they are answered by the command line.
std::unique_ptr<Dialogs> createDialogs(const DesktopOptions& options) {
    auto answering = std::make_unique<AnsweringDialogs>(options.watchRewardedVideos, std::cout);
    if (options.offscreen) {
        return answering;
    }
    return std::make_unique<SdlDialogs>(std::move(answering));
}

std::unique_ptr<DesktopHost> createHost(const DesktopOptions& options) {
    DesktopHost::Services services;
    services.dialogs = createDialogs(options);
    services.vibrator = std::make_unique<SdlHaptics>();
    auto host = std::make_unique<DesktopHost>(options.dataDir, options.ads, std::move(services));
    host->install();
    return host;
}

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

int runApplication(std::unique_ptr<engine::Application> application, const DesktopOptions& options,
                   std::function<void()> frameShown) {
    const engine::Size frame{static_cast<float>(options.window.width),
                             static_cast<float>(options.window.height)};
    if (options.offscreen) {
        engine::Audio::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        return engine::OffscreenPlatform::run(std::move(application),
                                              {kTitle, frame, options.frames, options.screenshot});
    }
    engine::Audio::getInstance().setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
    engine::SdlPlatform::Options platform;
    platform.window.title = kTitle;
    platform.window.width = options.window.width;
    platform.window.height = options.window.height;
    platform.makeRenderer = [] {
        return std::unique_ptr<engine::Renderer>(engine::gl::GlRenderer::create());
    };
    platform.frameShown = std::move(frameShown);
    return engine::SdlPlatform::run(std::move(application), std::move(platform));
}

} // namespace

int runDesktop(const DesktopOptions& options) {
    if (!options.offscreen && !engine::SdlWindow::displayAvailable()) {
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

    std::unique_ptr<DesktopHost> host = createHost(options);
    std::optional<StartupReport> startupReport;
    std::function<void()> frameShown;
    if (options.reportStartup) {
        startupReport.emplace(std::cerr);
        frameShown = [&startupReport] { startupReport->frameShown(); };
    }
    const int status =
        runApplication(createGameApp(options.seed, options.mode), options, std::move(frameShown));
    startupReport.reset();
    scriptedInput.reset();
    host.reset();
    engine::Audio::destroyInstance();
    SDL_Quit();
    return status;
}

std::unique_ptr<GameApp> createGameApp(std::optional<unsigned> seed, std::optional<StartMode> mode) {
    auto game = std::make_unique<GameApp>(seed);
    if (mode) {
        game->setNextSceneFactory(modeProfile(*mode).create);
    }
    return game;
}

} // namespace velmora::desktop
