#pragma once

#include "Leaderboard.h"
#include "MainThreadQueue.h"
#include "PageDialogs.h"
#include "engine/platform/TextStore.h"

#include <memory>

namespace engine {
class NativeHostRegistry;
}

namespace velmora::web {

// The page's implementation of the game's host class: every static method the game calls on
// "cn.lornaby.toolkit.FunctionLibrary", registered under the same names and descriptors. Ads are
// simulated as dialogs in the page (a rewarded video is watched to the end or closed early), the
// local leaderboard is kept in the page's storage, analytics events go to the browser's console,
// vibration uses the Vibration API where the browser has one, and leaving the game ends it and
// says so in the page. Answers reach the game at the start of a frame, never inside the call that
// asked.
class WebHost {
public:
    // `records` keeps the leaderboard; `dataDir` is a folder of the module's memory file system.
    WebHost(std::unique_ptr<engine::TextStore> records, const std::filesystem::path& dataDir);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Makes the engine's host bridge a registry with these methods.
    void install();

private:
    void registerMethods(engine::NativeHostRegistry& registry);
    bool adsReady() const { return adsInitialized_; }
    void showRewarded();
    void showInterstitial();
    void submitScore(int board, int score);

    std::unique_ptr<engine::TextStore> records_;
    desktop::MainThreadQueue mainThread_;
    PageDialogs dialogs_;
    desktop::Leaderboard leaderboard_;
    bool adsInitialized_ = false;
    engine::NativeHostRegistry* installed_ = nullptr;
};

} // namespace velmora::web
