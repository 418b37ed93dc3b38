/*
 * Turns the game's requests into calls on the host class, each described by a compile-time
 * constant holding class, method name and JNI descriptor. Control goes one way here: the two ad
 * queries return an answer directly, while the outcome of a rewarded video comes back separately
 * as a message posted by the native exports. No state is kept except the waiting type, which is
 * left in UserData for whoever handles that message.
 */
#include "shell/JniUtils.h"

#include "engine/platform/HostBridge.h"
#include "shell/UserData.h"

namespace velmora {

namespace {

// The descriptor must match the Java declaration exactly: "(II)V" takes two ints and returns
// nothing, "()Z" takes nothing and returns a boolean.
constexpr engine::HostMethod hostMethod(std::string_view name, std::string_view descriptor) {
    return {JniUtils::kHostClass, name, descriptor};
}

constexpr engine::HostMethod kInitializeAd = hostMethod("initializeAD", "()V");
constexpr engine::HostMethod kIsRewardedAdLoaded = hostMethod("isRewardedAdLoaded", "()Z");
constexpr engine::HostMethod kShowRewardedAd = hostMethod("showRewardedAd", "()V");
constexpr engine::HostMethod kIsInterstitialAdLoaded = hostMethod("isInterstitialAdLoaded", "()Z");
constexpr engine::HostMethod kShowInterstitialAd = hostMethod("showInterstitialAd", "()V");
constexpr engine::HostMethod kSubmitScore = hostMethod("submitScore", "(II)V");
constexpr engine::HostMethod kShowLeaderboard = hostMethod("showLeaderboard", "()V");
constexpr engine::HostMethod kDoRate = hostMethod("doRate", "()V");
constexpr engine::HostMethod kDoVibrate = hostMethod("doVibrate", "(I)V");
constexpr engine::HostMethod kLogEventSS =
    hostMethod("logEventSS", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
constexpr engine::HostMethod kOnGameExit = hostMethod("onGameExit", "()V");

// Looked up anew on each call, so no reference outlives a bridge that setInstance replaces.
engine::HostBridge& host() {
    return engine::HostBridge::getInstance();
}

} // namespace

void JniUtils::initializeAD() {
    host().callVoid(kInitializeAd);
}

bool JniUtils::isVideoAdLoaded() {
    return host().callBool(kIsRewardedAdLoaded).value_or(false);
}

void JniUtils::showVideoAd(WaitingType type) {
    // The reward messages carry no payload, so the type must be in place before the host can
    // answer.
    UserData::getInstance()->setCurWaitingType(type);
    host().callVoid(kShowRewardedAd);
}

bool JniUtils::isInterstitialAdLoaded() {
    return host().callBool(kIsInterstitialAdLoaded).value_or(false);
}

void JniUtils::showInterstitialAd() {
    host().callVoid(kShowInterstitialAd);
}

void JniUtils::submitScore(int leaderboard, int score) {
    host().callVoid(kSubmitScore, {leaderboard, score});
}

void JniUtils::showLeaderboard() {
    host().callVoid(kShowLeaderboard);
}

void JniUtils::rate() {
    host().callVoid(kDoRate);
}

void JniUtils::vibrate(int duration) {
    host().callVoid(kDoVibrate, {duration});
}

void JniUtils::logEventSS(std::string_view event, std::string_view parameter, std::string_view value) {
    host().callVoid(kLogEventSS, {event, parameter, value});
}

void JniUtils::onGameExit() {
    host().callVoid(kOnGameExit);
}

} // namespace velmora
