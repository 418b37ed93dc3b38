#pragma once

#include "AdSimulator.h"

namespace velmora::desktop {

// The game library's exported host callbacks, called as a Java host would call them (on the
// main thread): a rewarded video that paid out, and one that was closed early or failed.
void callOnGetVideoReward();
void callOnCancelVideoReward();

AdSimulator::RewardCallbacks libraryRewardCallbacks();

} // namespace velmora::desktop
