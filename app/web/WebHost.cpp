/*
 * Implements the methods the game calls on its host with page dialogs, browser calls and a stored
 * leaderboard. `install` attaches the queue, fills a registry and gives it to the host bridge;
 * from then on, calls arrive through the registered lambdas, many of which hold `this`.
 * Rewarded-ad answers go through `mainThread_` and are not called on the spot. A score goes to the
 * leaderboard's file first and from there to `records_`.
 */
#include "WebHost.h"

#include "AdTexts.h"
#include "AnalyticsLog.h"
#include "HostMethodHelpers.h"
#include "LibraryCallbacks.h"
#include "WallClock.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/NativeHostRegistry.h"
#include "engine/scene/Director.h"
#include "shell/JniUtils.h"

#include <emscripten.h>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora::web {

namespace {

using desktop::kClose;
using desktop::kInterstitialText;
using desktop::kInterstitialTitle;
using desktop::kRewardedText;
using desktop::kRewardedTitle;
using desktop::kWatch;
using desktop::stringArgument;
using desktop::voidMethod;
using engine::HostResult;
using Arguments = desktop::HostArguments;

constexpr const char* kLeaderboardRecord = "velmora-leaderboard";
constexpr const char* kOk = "OK";
constexpr const char* kLeaderboardTitle = "Leaderboard";
constexpr const char* kRatingTitle = "Rate Velmora";
constexpr const char* kRatingText =
    "There is no app store in the browser, so there is no rating page to open. Thank you for "
    "wanting to rate Velmora!";
// The index of `kWatch` in the button list that `showRewarded` passes; the two must change
// together.
constexpr int kWatchButton = 0;

// clang-format off
EM_JS(void, velmora_vibrate, (int milliseconds), {
    if (navigator.vibrate) {
        navigator.vibrate(milliseconds);
    }
});
// clang-format on

// clang-format off
EM_JS(void, velmora_console_log, (const char* line), { console.log(UTF8ToString(line)); });
// clang-format on

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The leaderboard keeps its file in the module's memory; the page's storage holds the copy that
// outlives the page. Both are whole texts, so a copy is the file as it was after one submission.
std::filesystem::path restoreLeaderboard(const engine::TextStore& records,
                                         const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (const std::optional<std::string> text = records.read(kLeaderboardRecord)) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the leaderboard is built on the returned folder.
        std::ofstream(dataDir / desktop::Leaderboard::kFileName, std::ios::binary) << *text;
    }
    return dataDir;
}

} // namespace

// Members are initialised in the order of their declaration, so `records_` must stay declared
// before `leaderboard_`: the restore reads through it.
WebHost::WebHost(std::unique_ptr<engine::TextStore> records, const std::filesystem::path& dataDir)
    : records_(std::move(records)), leaderboard_(restoreLeaderboard(*records_, dataDir)) {}

WebHost::~WebHost() {
    // The registry's lambdas point to this object, so the bridge must not keep it any longer. A
    // registry that was set later by other code is left alone.
    if (installed_ && &engine::HostBridge::getInstance() == installed_) {
        engine::HostBridge::setInstance(nullptr);
    }
}

void WebHost::install() {
    mainThread_.attach();
    auto registry = std::make_unique<engine::NativeHostRegistry>();
    registerMethods(*registry);
    // Taken before the move, which leaves `registry` empty. The bridge becomes the owner; this
    // pointer only serves the comparison in the destructor.
    installed_ = registry.get();
    engine::HostBridge::setInstance(std::move(registry));
}

void WebHost::registerMethods(engine::NativeHostRegistry& registry) {
    auto add = [&registry](std::string_view name, std::string_view descriptor,
                           engine::NativeHostFunction function) {
        registry.registerMethod({JniUtils::kHostClass, name, descriptor}, std::move(function));
    };
    add("initializeAD", "()V", voidMethod([this](Arguments) { adsInitialized_ = true; }));
    add("isRewardedAdLoaded", "()Z", [this](Arguments) { return HostResult{adsReady()}; });
    add("showRewardedAd", "()V", voidMethod([this](Arguments) { showRewarded(); }));
    add("isInterstitialAdLoaded", "()Z", [this](Arguments) { return HostResult{adsReady()}; });
    add("showInterstitialAd", "()V", voidMethod([this](Arguments) { showInterstitial(); }));
    // The descriptor is a JNI signature: "(II)V" means two ints and no result, which is why
    // arguments 0 and 1 are read as int. Descriptor and lambda must change together.
    add("submitScore", "(II)V", voidMethod([this](Arguments arguments) {
            submitScore(std::get<int>(arguments[0]), std::get<int>(arguments[1]));
        }));
    add("showLeaderboard", "()V",
        voidMethod([this](Arguments) { dialogs_.show(kLeaderboardTitle, leaderboard_.describe(), {kOk}); }));
    add("doRate", "()V", voidMethod([this](Arguments) { dialogs_.show(kRatingTitle, kRatingText, {kOk}); }));
    add("doVibrate", "(I)V",
        voidMethod([](Arguments arguments) { velmora_vibrate(std::get<int>(arguments[0])); }));
    add("logEventSS", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        voidMethod([](Arguments arguments) {
            const std::string line = desktop::AnalyticsLog::formatLine(
                desktop::utcTimestamp(desktop::systemNow()), stringArgument(arguments, 0),
                stringArgument(arguments, 1), stringArgument(arguments, 2));
            velmora_console_log(line.c_str());
        }));
    add("onGameExit", "()V", voidMethod([](Arguments) { engine::Director::getInstance().end(); }));
}

void WebHost::showRewarded() {
    // A request made before `initializeAD` shows no dialog but is still answered, with the cancel
    // callback.
    if (!adsReady()) {
        mainThread_.post(desktop::callOnCancelVideoReward);
        return;
    }
    dialogs_.show(kRewardedTitle, kRewardedText, {kWatch, kClose}, [this](int button) {
        // Button 0 leads to the reward, any other index to the cancel callback.
        mainThread_.post(button == kWatchButton ? desktop::callOnGetVideoReward
                                                : desktop::callOnCancelVideoReward);
    });
}

// Unlike a rewarded ad, this reports nothing back: before `initializeAD` the call does nothing,
// and the dialog gets no answer callback.
void WebHost::showInterstitial() {
    if (adsReady()) {
        dialogs_.show(kInterstitialTitle, kInterstitialText, {kOk});
    }
}

void WebHost::submitScore(int board, int score) {
    leaderboard_.submit(board, score);
    // The stored copy is replaced only after the file was saved, so a failed save leaves the
    // previous copy as it was.
    if (leaderboard_.lastSaveSucceeded()) {
        records_->write(kLeaderboardRecord, readFile(leaderboard_.file()));
    }
}

} // namespace velmora::web
