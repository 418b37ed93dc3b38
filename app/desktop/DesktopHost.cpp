/*
 * Turns the calls the game makes by method name and descriptor into work on the desktop's own
 * services. install() fills a registry with lambdas, hands it to the engine's host bridge and
 * keeps a raw pointer to it, by which the destructor recognises its own registry. The lambdas hold
 * a plain `this`, so the registry must not be called once the host is gone. The leaderboard and
 * rating dialogs are posted to the main thread queue.
 */
#include "DesktopHost.h"

#include "HostMethodHelpers.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/NativeHostRegistry.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "shell/JniUtils.h"

#include <functional>
#include <string>

namespace velmora::desktop {

namespace {

using engine::HostResult;
using Arguments = HostArguments;

constexpr const char* kLeaderboardTitle = "Leaderboard";
constexpr const char* kRatingTitle = "Rate Velmora";
constexpr const char* kRatingText =
    "There is no app store on this computer, so there is no rating page to open.\n\n"
    "Thank you for wanting to rate Velmora!";

// Answers nothing when there is nothing to show it with.
class SilentDialogs : public Dialogs {
public:
    void inform(const std::string&, const std::string&) override {}
    bool choose(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return false;
    }
};

class NoVibrator : public Vibrator {
public:
    void vibrate(int) override {}
};

} // namespace

// A missing dialog or vibrator service is replaced here, so dialogs_ and vibrator_ are non-null
// for the rest of the class, which uses them untested. ads_ is given *dialogs_ and mainThread_, so
// both have to stay declared before it in the class: members are built in declaration order and
// destroyed in reverse.
DesktopHost::DesktopHost(const std::filesystem::path& dataDir, AdAvailability ads, Services services)
    : dialogs_(services.dialogs ? std::move(services.dialogs) : std::make_unique<SilentDialogs>()),
      vibrator_(services.vibrator ? std::move(services.vibrator) : std::make_unique<NoVibrator>()),
      leaderboard_(dataDir, services.clock), analytics_(dataDir, services.clock),
      ads_(ads, *dialogs_, mainThread_, std::move(services.rewardCallbacks)) {
    mainThread_.attach();
}

// A bridge that was installed later by someone else has another address and stays in place.
DesktopHost::~DesktopHost() {
    if (installed_ && &engine::HostBridge::getInstance() == installed_) {
        engine::HostBridge::setInstance(nullptr);
    }
}

void DesktopHost::registerMethods(engine::NativeHostRegistry& registry) {
    auto add = [&registry](std::string_view name, std::string_view descriptor,
                           engine::NativeHostFunction function) {
        registry.registerMethod({JniUtils::kHostClass, name, descriptor}, std::move(function));
    };
    add("initializeAD", "()V", voidMethod([this](Arguments) { ads_.initialize(); }));
    add("isRewardedAdLoaded", "()Z", [this](Arguments) { return HostResult{ads_.isRewardedLoaded()}; });
    add("showRewardedAd", "()V", voidMethod([this](Arguments) { ads_.showRewarded(); }));
    add("isInterstitialAdLoaded", "()Z",
        [this](Arguments) { return HostResult{ads_.isInterstitialLoaded()}; });
    add("showInterstitialAd", "()V", voidMethod([this](Arguments) { ads_.showInterstitial(); }));
    // The descriptor "(II)V" stands for two ints and no result, and the handler reads exactly
    // those two.
    add("submitScore", "(II)V", voidMethod([this](Arguments arguments) {
            leaderboard_.submit(std::get<int>(arguments[0]), std::get<int>(arguments[1]));
        }));
    add("showLeaderboard", "()V", voidMethod([this](Arguments) { showLeaderboard(); }));
    add("doRate", "()V", voidMethod([this](Arguments) { openRatingPage(); }));
    add("doVibrate", "(I)V",
        voidMethod([this](Arguments arguments) { vibrator_->vibrate(std::get<int>(arguments[0])); }));
    add("logEventSS", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        voidMethod([this](Arguments arguments) {
            analytics_.logEvent(stringArgument(arguments, 0), stringArgument(arguments, 1),
                                stringArgument(arguments, 2));
        }));
    add("onGameExit", "()V", voidMethod([this](Arguments) { exitGame(); }));
}

void DesktopHost::install() {
    mainThread_.attach();
    auto registry = std::make_unique<engine::NativeHostRegistry>();
    registerMethods(*registry);
    // Taken before the move below, which leaves `registry` empty.
    installed_ = registry.get();
    engine::HostBridge::setInstance(std::move(registry));
}

void DesktopHost::showLeaderboard() {
    // describe() runs inside the posted task, so the text shows the scores of that moment.
    mainThread_.post([this] { dialogs_->inform(kLeaderboardTitle, leaderboard_.describe()); });
}

void DesktopHost::openRatingPage() {
    mainThread_.post([this] { dialogs_->inform(kRatingTitle, kRatingText); });
}

void DesktopHost::exitGame() {
    // Whatever the game wrote last is on disk before the process goes.
    engine::SettingsStore::getInstance().flush();
    engine::Director::getInstance().end();
}

} // namespace velmora::desktop
