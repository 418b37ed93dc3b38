#include "AdSimulator.h"

#include "AdTexts.h"
#include "Dialogs.h"
#include "MainThreadQueue.h"

namespace velmora::desktop {

AdSimulator::AdSimulator(AdAvailability availability, Dialogs& dialogs, MainThreadQueue& mainThread,
                         RewardCallbacks callbacks)
    : availability_(availability), dialogs_(dialogs), mainThread_(mainThread),
      callbacks_(std::move(callbacks)) {}

bool AdSimulator::isRewardedLoaded() const {
    return isReady();
}

bool AdSimulator::isInterstitialLoaded() const {
    return isReady();
}

void AdSimulator::showRewarded() {
    if (!isReady()) {
        mainThread_.post([this] { answer(callbacks_.cancelled); });
        return;
    }
    afterThisFrame([this] { presentRewarded(); });
}

void AdSimulator::afterThisFrame(std::function<void()> task) {
    mainThread_.post([this, task = std::move(task)]() mutable { mainThread_.post(std::move(task)); });
}

void AdSimulator::presentRewarded() {
    const bool watched = dialogs_.choose(kRewardedTitle, kRewardedText, kWatch, kClose);
    answer(watched ? callbacks_.rewarded : callbacks_.cancelled);
}

void AdSimulator::answer(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

void AdSimulator::showInterstitial() {
    if (!isReady()) {
        return;
    }
    afterThisFrame([this] { dialogs_.inform(kInterstitialTitle, kInterstitialText); });
}

} // namespace velmora::desktop
