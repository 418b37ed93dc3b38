#pragma once

#include "shell/WaitingType.h"

#include <string_view>

namespace velmora {

// The game's only way to its host: each function calls one static method of the host class through
// the engine's host bridge. A method the host lacks is reported by the bridge and skipped; the
// queries then answer false.
class JniUtils {
public:
    static constexpr std::string_view kHostClass = "cn.lornaby.toolkit.FunctionLibrary";

    static void initializeAD();
    static bool isVideoAdLoaded();
    // Stores `type` as the current waiting type before asking for the video, so that whoever gets
    // the host's answer knows what the video was for. The type itself is not sent to the host.
    static void showVideoAd(WaitingType type);
    static bool isInterstitialAdLoaded();
    static void showInterstitialAd();
    // `leaderboard`: the mode number (1 classic, 2 arcade, 3 bomb).
    static void submitScore(int leaderboard, int score);
    static void showLeaderboard();
    static void rate();
    static void vibrate(int duration);
    static void logEventSS(std::string_view event, std::string_view parameter, std::string_view value);
    static void onGameExit();
};

} // namespace velmora
