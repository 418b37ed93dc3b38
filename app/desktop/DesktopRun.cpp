#include "DesktopRun.h"

#include "DemoApp.h"
#include "engine/base/Log.h"
#include "engine/draw/ResourcePath.h"
#include "engine/gl/GlRenderer.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/platform/SettingsStore.h"
#include "engine/sdl/OffscreenPlatform.h"
#include "engine/sdl/SdlMixerAudioBackend.h"
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <cstdlib>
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

void useResources(const std::filesystem::path& root) {
    engine::FileAccess::getInstance().setResourceRoot(root);
    engine::setResourceRoot(root.string());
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

// The application the platform runs; the game's own replaces the demo.
std::unique_ptr<engine::Application> createApplication() {
    return std::make_unique<DemoApp>();
}

int runApplication(std::unique_ptr<engine::Application> application, const DesktopOptions& options) {
    const engine::Size frame{static_cast<float>(options.window.width),
                             static_cast<float>(options.window.height)};
    if (options.offscreen) {
        engine::Audio::getInstance()->setBackend(std::make_unique<engine::RecordingAudioBackend>());
        return engine::OffscreenPlatform::run(std::move(application),
                                              {kTitle, frame, options.frames, options.screenshot});
    }
    engine::Audio::getInstance()->setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
    engine::SdlPlatform::Options platform;
    platform.window.title = kTitle;
    platform.window.width = options.window.width;
    platform.window.height = options.window.height;
    platform.makeRenderer = [] {
        return std::unique_ptr<engine::Renderer>(engine::gl::GlRenderer::create());
    };
    return engine::SdlPlatform::run(std::move(application), std::move(platform));
}

} // namespace

int runDesktop(const DesktopOptions& options) {
    useResources(findResources());
    useDataDirectory(options.dataDir);

    std::unique_ptr<engine::Application> application = createApplication();
    if (options.seed) {
        // After the application is made: it seeds with the time when it is built.
        std::srand(*options.seed);
    }
    const int status = runApplication(std::move(application), options);
    engine::Audio::destroyInstance();
    SDL_Quit();
    return status;
}

} // namespace velmora::desktop
