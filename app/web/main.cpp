// Velmora in a web page: the game library on the browser platform, with the page's host.

#include "PageDialogs.h"
#include "WebHost.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/StoredTextSettingsBackend.h"
#include "engine/web/LocalStorageTextStore.h"
#include "engine/web/WebAudioBackend.h"
#include "engine/web/WebPlatform.h"
#include "shell/GameApp.h"

#include <charconv>
#include <cstdlib>
#include <emscripten.h>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace velmora;

// Where the module's packaged files and its scratch files live in its memory file system.
constexpr const char* kResources = "/Resources";
constexpr const char* kDataDir = "/data";
constexpr const char* kSettingsRecord = "velmora-settings";
constexpr const char* kTitle = "Velmora";
constexpr const char* kStorageNotice =
    "This browser keeps nothing for this page (private mode or storage switched off): you can play, "
    "but scores and unfinished games will be lost when the page closes.";
constexpr const char* kEndedNotice = "Velmora has ended. Reload the page to play again.";
constexpr const char* kCannotStartNotice = "Velmora cannot start in this browser: it needs WebGL.";

// "?seed=N" in the page's address seeds the dealing, as the desktop's --seed does.
// clang-format off
EM_JS(int, velmora_seed_parameter, (), {
    const seed = new URLSearchParams(location.search).get("seed");
    return seed !== null && /^[0-9]+$/.test(seed) ? Number(seed) : -1;
});
// clang-format on

// clang-format off
EM_JS(void, velmora_frame_timed, (double milliseconds), {
    if (Module.onFrameTimed) {
        Module.onFrameTimed(milliseconds);
    }
});
// clang-format on

std::optional<unsigned> seedParameter() {
    const int seed = velmora_seed_parameter();
    return seed >= 0 ? std::optional<unsigned>(static_cast<unsigned>(seed)) : std::nullopt;
}

std::unique_ptr<engine::TextStore> pageStorage() {
    return std::make_unique<engine::LocalStorageTextStore>([] { web::PageDialogs::notice(kStorageNotice); });
}

// The host lives as long as the game, which outlives main(): the page keeps running.
std::unique_ptr<web::WebHost>& host() {
    static std::unique_ptr<web::WebHost> installed;
    return installed;
}

} // namespace

int main() {
    engine::FileAccess::getInstance().setResourceRoot(kResources);
    engine::SettingsStore::getInstance().setBackend(
        std::make_unique<engine::StoredTextSettingsBackend>(pageStorage(), kSettingsRecord));
    engine::Audio::getInstance().setBackend(std::make_unique<engine::WebAudioBackend>());
    host() = std::make_unique<web::WebHost>(pageStorage(), kDataDir);
    host()->install();

    engine::WebPlatform::Options options;
    options.title = kTitle;
    options.onFrameTimed = velmora_frame_timed;
    options.onEnded = [] {
        host().reset();
        engine::Audio::destroyInstance();
        web::PageDialogs::notice(kEndedNotice);
    };
    if (!engine::WebPlatform::run(std::make_unique<GameApp>(seedParameter()), std::move(options))) {
        web::PageDialogs::notice(kCannotStartNotice);
        return 1;
    }
    return 0;
}
