/*
 * Turns each request to show an ad into a task on the shared main-thread queue, where the dialog
 * opens and any callback runs. Readiness is tested when the request is made, not again when the
 * task runs. The tasks capture this, so the simulator must outlive whatever it has posted.
 */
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
    mainThread_.post([this] { presentRewarded(); });
}

void AdSimulator::presentRewarded() {
    const bool watched = dialogs_.choose(kRewardedTitle, kRewardedText, kWatch, kClose);
    answer(watched ? callbacks_.rewarded : callbacks_.cancelled);
}

// An unset callback counts as a caller with no interest in that outcome.
void AdSimulator::answer(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

// Unlike a rewarded video, an interstitial that is not ready is dropped without any callback.
void AdSimulator::showInterstitial() {
    if (!isReady()) {
        return;
    }
    mainThread_.post([this] { dialogs_.inform(kInterstitialTitle, kInterstitialText); });
}

} // namespace velmora::desktop
