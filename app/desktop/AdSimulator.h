#pragma once

#include <functional>

namespace velmora::desktop {

class Dialogs;
class MainThreadQueue;

enum class AdAvailability { Always, Never };

// A stand-in for an advertising network. Once initialised it has a rewarded video and an
// interstitial ready whenever availability is Always, and never with Never. Showing one puts up a
// dialog once the frame in which it was asked for has been drawn, so that the screen behind it is
// the one the game left (a tap that asks for a video has already closed the form it was on); a
// rewarded video watched to the end answers with `rewarded`, closed early with `cancelled`, and one
// asked for while none is ready fails with `cancelled` at once. Every answer comes on the main
// thread through the queue, never inside the call that asked.
class AdSimulator {
public:
    struct RewardCallbacks {
        std::function<void()> rewarded;
        std::function<void()> cancelled;
    };

    AdSimulator(AdAvailability availability, Dialogs& dialogs, MainThreadQueue& mainThread,
                RewardCallbacks callbacks);

    void initialize() { initialized_ = true; }
    bool isInitialized() const { return initialized_; }
    AdAvailability availability() const { return availability_; }

    bool isRewardedLoaded() const;
    bool isInterstitialLoaded() const;
    void showRewarded();
    void showInterstitial();

private:
    bool isReady() const { return initialized_ && availability_ == AdAvailability::Always; }
    void presentRewarded();
    // Runs the task at the start of a frame after the current one has been drawn. Input is handed
    // to the game before the frame's queued tasks run, so a task posted once from a tap would run
    // before the frame that the tap changed is drawn.
    void afterThisFrame(std::function<void()> task);
    void answer(const std::function<void()>& callback);

    AdAvailability availability_;
    Dialogs& dialogs_;
    MainThreadQueue& mainThread_;
    RewardCallbacks callbacks_;
    bool initialized_ = false;
};

} // namespace velmora::desktop
