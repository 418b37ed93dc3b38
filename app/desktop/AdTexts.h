#pragma once

namespace velmora::desktop {

// What the simulated ads say, on the desktop and in the browser alike.
inline constexpr const char* kRewardedTitle = "Rewarded video";
inline constexpr const char* kRewardedText =
    "A simulated video advertisement.\n\n"
    "Watch it to the end to earn the reward, or close it early to go without.";
inline constexpr const char* kWatch = "Watch to the end";
inline constexpr const char* kClose = "Close early";
inline constexpr const char* kInterstitialTitle = "Advertisement";
inline constexpr const char* kInterstitialText = "A simulated full-screen advertisement.";

} // namespace velmora::desktop
