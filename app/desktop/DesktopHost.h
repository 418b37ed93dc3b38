#pragma once

#include "AdSimulator.h"
#include "AnalyticsLog.h"
#include "Dialogs.h"
#include "Leaderboard.h"
#include "LibraryCallbacks.h"
#include "MainThreadQueue.h"
#include "Vibrator.h"
#include "WallClock.h"

#include <filesystem>
#include <memory>

namespace engine {
class NativeHostRegistry;
}

namespace velmora::desktop {

// The desktop's implementation of the game's host class: every static method the game calls on
// "cn.lornaby.toolkit.FunctionLibrary", registered under the same names and descriptors, backed by
// a simulated ad network, a local leaderboard, an analytics log and SDL haptics, with dialogs in
// place of the store and the ad screens. Records live in `dataDir`. An ad comes up at the start of
// a frame once the one that asked for it has been drawn, and every answer reaches the game on the
// main thread.
class DesktopHost {
public:
    struct Services {
        std::unique_ptr<Dialogs> dialogs;
        std::unique_ptr<Vibrator> vibrator;
        AdSimulator::RewardCallbacks rewardCallbacks = libraryRewardCallbacks();
        WallClock clock = systemNow;
    };

    // Built on the main thread.
    DesktopHost(const std::filesystem::path& dataDir, AdAvailability ads, Services services);
    // Takes the host bridge back if it is still the one installed.
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    void registerMethods(engine::NativeHostRegistry& registry);
    // Makes the engine's host bridge a registry with these methods.
    void install();

    AdSimulator& ads() { return ads_; }
    Leaderboard& leaderboard() { return leaderboard_; }
    AnalyticsLog& analytics() { return analytics_; }
    MainThreadQueue& mainThread() { return mainThread_; }

    void showLeaderboard();
    void openRatingPage();
    void exitGame();

private:
    MainThreadQueue mainThread_;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<Vibrator> vibrator_;
    Leaderboard leaderboard_;
    AnalyticsLog analytics_;
    AdSimulator ads_;
    engine::NativeHostRegistry* installed_ = nullptr;
};

} // namespace velmora::desktop
