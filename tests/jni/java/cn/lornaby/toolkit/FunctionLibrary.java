package cn.lornaby.toolkit;

import java.util.ArrayList;
import java.util.List;

// A host that records every call the game makes, one line each, and answers its queries from
// fields the test sets.
public final class FunctionLibrary {
    public static boolean rewardedAdLoaded;
    public static boolean interstitialAdLoaded;
    // When set, showRewardedAd answers at once through the reward callback, as a host whose video
    // ends within the same call would.
    public static boolean rewardDuringShow;

    private static final List<String> calls = new ArrayList<>();

    private FunctionLibrary() {}

    public static native void onGetVideoReward();
    public static native void onCancelVideoReward();
    public static native void remoteUseNewDrop();

    public static void initializeAD() { calls.add("initializeAD"); }

    public static boolean isRewardedAdLoaded() {
        calls.add("isRewardedAdLoaded");
        return rewardedAdLoaded;
    }

    public static void showRewardedAd() {
        calls.add("showRewardedAd");
        if (rewardDuringShow) {
            onGetVideoReward();
        }
    }

    public static boolean isInterstitialAdLoaded() {
        calls.add("isInterstitialAdLoaded");
        return interstitialAdLoaded;
    }

    public static void showInterstitialAd() { calls.add("showInterstitialAd"); }

    public static void submitScore(int leaderboard, int score) { calls.add("submitScore " + leaderboard + " " + score); }

    public static void showLeaderboard() { calls.add("showLeaderboard"); }

    public static void doRate() { calls.add("doRate"); }

    public static void doVibrate(int duration) { calls.add("doVibrate " + duration); }

    public static void logEventSS(String event, String name, String value) {
        calls.add("logEventSS " + Recorded.quote(event) + " " + Recorded.quote(name) + " " + Recorded.quote(value));
    }

    public static void onGameExit() { calls.add("onGameExit"); }

    // What the host does when its video ends or is closed, and a call of the unused callback.
    public static void finishVideo(boolean watched) {
        if (watched) {
            onGetVideoReward();
        } else {
            onCancelVideoReward();
        }
    }

    public static void useNewDrop() { remoteUseNewDrop(); }

    // The calls recorded since the last take, oldest first.
    public static String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
}
