package cn.lornaby.toolkit;

import java.util.ArrayList;
import java.util.List;

// An older host: it lacks isRewardedAdLoaded and doVibrate, has submitScore with another
// descriptor, and its doRate fails. It declares the native callbacks but registers nothing, so
// they bind by name to a library it loads.
public final class FunctionLibrary {
    private static final List<String> calls = new ArrayList<>();

    private FunctionLibrary() {}

    public static native void onGetVideoReward();
    public static native void onCancelVideoReward();
    public static native void remoteUseNewDrop();

    public static void showRewardedAd() { calls.add("showRewardedAd"); }

    public static boolean isInterstitialAdLoaded() {
        calls.add("isInterstitialAdLoaded");
        return true;
    }

    public static void submitScore(int score) { calls.add("submitScore " + score); }

    public static void doRate() { throw new IllegalStateException("no store on this device"); }

    public static void onGameExit() { calls.add("onGameExit"); }

    public static void loadLibrary(String path) { System.load(path); }

    public static void callEveryNative() {
        onGetVideoReward();
        onCancelVideoReward();
        remoteUseNewDrop();
    }

    public static String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
}
