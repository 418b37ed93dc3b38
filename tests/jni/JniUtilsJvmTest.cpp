/*
 * Runs the game's JniUtils calls through the installed JNI bridge into a recording Java host, and
 * the host's callbacks back into the game. Outgoing calls are compared as recorded lines, and
 * failures as entries in the fixture's error list. Incoming callbacks are seen by a message
 * handler, which pairs each message with the waiting type stored at that moment. The bridge, user
 * data and message dispatcher are process-wide, so the fixture installs a fresh bridge before each
 * test and tears all three down afterwards. Some tests swap in a class loader to imitate an older
 * host or one without the host class.
 */
#include "TestJavaVm.h"
#include "core/IMessageHandler.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/jni/JniHostBridge.h"
#include "shell/JniUtils.h"
#include "shell/UserData.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern "C" {
// The names follow the JNI scheme of package, class and method joined by underscores. Renaming a
// function or moving the Java class breaks the binding by name.
JNIEXPORT void JNICALL Java_cn_lornaby_toolkit_FunctionLibrary_onGetVideoReward(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_cn_lornaby_toolkit_FunctionLibrary_onCancelVideoReward(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_cn_lornaby_toolkit_FunctionLibrary_remoteUseNewDrop(JNIEnv*, jclass);
}

namespace velmora {
namespace {

using engine::HostBridge;
using engine::HostBridgeError;
using Kind = HostBridgeError::Kind;
using Lines = std::vector<std::string>;

// What reached the game: each message with the waiting type the game held when it arrived.
class MessageRecorder : public IMessageHandler {
public:
    // Attaches at once, so a recorder has to exist before the call whose messages it is to catch.
    MessageRecorder() { MessageDispatcher::getInstance()->attach(this); }
    bool handleMessage(const Telegram& telegram) override {
        received.emplace_back(telegram.type, UserData::getInstance()->getCurWaitingType());
        return true;
    }
    std::vector<std::pair<int, WaitingType>> received;
};

// The game against the recording Java host, with the library's callbacks registered as the host
// class's natives (the same functions a Java host binds by name when it loads libvelmora.so).
class JniUtilsJvmTest : public ::testing::Test {
protected:
    JniUtilsJvmTest()
        : env(jvmtest::testJniEnv()), host(jvmtest::findClass(env, "cn/lornaby/toolkit/FunctionLibrary")) {
        // The Java class keeps its static fields for the life of the VM, so each flag is reset
        // here rather than trusted to be false. Taking the calls drops what earlier tests
        // recorded.
        registerCallbacks();
        setStaticBoolean("rewardedAdLoaded", false);
        setStaticBoolean("interstitialAdLoaded", false);
        setStaticBoolean("rewardDuringShow", false);
        jvmtest::takeCalls(env, host);
        install(nullptr);
    }
    ~JniUtilsJvmTest() override {
        // The bridge goes first because its error report captures this fixture and must not
        // outlive the error list.
        HostBridge::setInstance(nullptr);
        UserData::destroyInstance();
        MessageDispatcher::destroyInstance();
        env.DeleteLocalRef(host);
    }

    // A separate function because ASSERT_EQ returns on failure, which a constructor does not
    // allow. The casts are there because JNINativeMethod takes non-const char pointers.
    void registerCallbacks() {
        const JNINativeMethod natives[] = {
            {const_cast<char*>("onGetVideoReward"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&Java_cn_lornaby_toolkit_FunctionLibrary_onGetVideoReward)},
            {const_cast<char*>("onCancelVideoReward"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&Java_cn_lornaby_toolkit_FunctionLibrary_onCancelVideoReward)},
            {const_cast<char*>("remoteUseNewDrop"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&Java_cn_lornaby_toolkit_FunctionLibrary_remoteUseNewDrop)},
        };
        ASSERT_EQ(env.RegisterNatives(host, natives, static_cast<jint>(std::size(natives))), JNI_OK);
    }

    // Makes the game reach Java through a bridge resolving the host class with `classLoader`.
    void install(jobject classLoader) {
        auto bridge = std::make_unique<engine::JniHostBridge>(jvmtest::testJavaVm(), classLoader);
        bridge->setErrorReport([this](const HostBridgeError& error) { errors.push_back(error); });
        HostBridge::setInstance(std::move(bridge));
    }

    void setStaticBoolean(const char* field, bool value) {
        env.SetStaticBooleanField(host, env.GetStaticFieldID(host, field, "Z"), value);
    }

    // The variable arguments have to match `descriptor` in number and type, as neither the
    // compiler nor this function compares them. An exception thrown by the Java method becomes a
    // test failure and is cleared.
    void callJava(jclass target, const char* method, const char* descriptor, ...) {
        const jmethodID id = env.GetStaticMethodID(target, method, descriptor);
        ASSERT_NE(id, nullptr) << method;
        va_list arguments;
        va_start(arguments, descriptor);
        env.CallStaticVoidMethodV(target, id, arguments);
        va_end(arguments);
        jvmtest::expectNoJavaException(env);
    }

    Lines calls() { return jvmtest::takeCalls(env, host); }

    JNIEnv& env;
    jclass host;
    std::vector<HostBridgeError> errors;
};

// One JniUtils call with the Java method it must reach and the exact line the host records for it.
struct BridgeCall {
    const char* method;
    std::function<void()> call;
    const char* recorded;
};

// Shared by the test with a complete host and the one without any, so an entry added here is
// checked in both. Several Java names differ from the C++ ones, as with vibrate(13), which must
// arrive as "doVibrate 13".
const std::vector<BridgeCall>& everyCall() {
    static const std::vector<BridgeCall> calls = {
        {"initializeAD", [] { JniUtils::initializeAD(); }, "initializeAD"},
        {"isRewardedAdLoaded", [] { JniUtils::isVideoAdLoaded(); }, "isRewardedAdLoaded"},
        {"showRewardedAd", [] { JniUtils::showVideoAd(WAIT_REVIVE); }, "showRewardedAd"},
        {"isInterstitialAdLoaded", [] { JniUtils::isInterstitialAdLoaded(); }, "isInterstitialAdLoaded"},
        {"showInterstitialAd", [] { JniUtils::showInterstitialAd(); }, "showInterstitialAd"},
        {"submitScore", [] { JniUtils::submitScore(3, 1024); }, "submitScore 3 1024"},
        {"showLeaderboard", [] { JniUtils::showLeaderboard(); }, "showLeaderboard"},
        {"doRate", [] { JniUtils::rate(); }, "doRate"},
        {"doVibrate", [] { JniUtils::vibrate(13); }, "doVibrate 13"},
        {"logEventSS", [] { JniUtils::logEventSS("f_revive_form", "tag", "watch"); },
         R"(logEventSS "f_revive_form" "tag" "watch")"},
        {"onGameExit", [] { JniUtils::onGameExit(); }, "onGameExit"},
    };
    return calls;
}

TEST_F(JniUtilsJvmTest, EveryCallReachesItsJavaMethodWithItsArguments) {
    for (const BridgeCall& c : everyCall()) {
        c.call();
        // Taking the calls after each entry shows that it made exactly one: showVideoAd, for
        // instance, must not also ask whether a video is loaded.
        EXPECT_EQ(calls(), Lines{c.recorded}) << c.method;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(JniUtilsJvmTest, TheQueriesAnswerWhatJavaAnswers) {
    for (const bool rewarded : {false, true}) {
        // All four combinations are tried, so that two queries reading each other's flag would be
        // caught.
        for (const bool interstitial : {false, true}) {
            setStaticBoolean("rewardedAdLoaded", rewarded);
            setStaticBoolean("interstitialAdLoaded", interstitial);
            EXPECT_EQ(JniUtils::isVideoAdLoaded(), rewarded);
            EXPECT_EQ(JniUtils::isInterstitialAdLoaded(), interstitial);
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(JniUtilsJvmTest, AnOlderHostsMissingMethodsAreReportedAndAnswerTheDefaults) {
    jobject loader = jvmtest::isolatedClassLoader(env, VELMORA_JAVA_PARTIAL_CLASSES);
    jclass olderHost = jvmtest::loadClass(env, loader, "cn.lornaby.toolkit.FunctionLibrary");
    install(loader);

    // Sets the flag on the full host, not on the older one. The false answer below therefore shows
    // that the bridge does not fall back to the full class when a method is missing.
    setStaticBoolean("rewardedAdLoaded", true);
    EXPECT_FALSE(JniUtils::isVideoAdLoaded());
    JniUtils::vibrate(13);
    JniUtils::submitScore(1, 2000);
    // The fixture set this flag to false on the full host, so true can only come from the older
    // one.
    EXPECT_TRUE(JniUtils::isInterstitialAdLoaded());
    JniUtils::rate();
    JniUtils::onGameExit();

    // Stops here on any other count, since the loop below indexes the four expected entries by the
    // number of errors. They are in call order: three methods the older host lacks, submitScore
    // among them because of its descriptor, and then doRate, which throws.
    ASSERT_EQ(errors.size(), 4u);
    const std::pair<Kind, std::string> expected[] = {
        {Kind::MissingMethod, "isRewardedAdLoaded()Z"},
        {Kind::MissingMethod, "doVibrate(I)V"},
        {Kind::MissingMethod, "submitScore(II)V"},
        {Kind::HostFailure, "doRate()V"},
    };
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].kind, expected[i].first) << errors[i].describe();
        EXPECT_EQ(errors[i].methodName + errors[i].descriptor, expected[i].second);
    }
    EXPECT_EQ(jvmtest::takeCalls(env, olderHost), (Lines{"isInterstitialAdLoaded", "onGameExit"}));
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(env.ExceptionCheck());
    env.DeleteLocalRef(olderHost);
    env.DeleteLocalRef(loader);
}

TEST_F(JniUtilsJvmTest, WithoutTheHostClassEveryCallIsReportedAndTheQueriesAnswerFalse) {
    // This loader sees only the support classes and does not reach the host class on the VM's
    // class path.
    jobject loader = jvmtest::isolatedClassLoader(env, VELMORA_JAVA_SUPPORT_CLASSES);
    install(loader);
    env.DeleteLocalRef(loader);
    // With both flags true on the full host, the false answers at the end can only be the defaults
    // for a failed call.
    setStaticBoolean("rewardedAdLoaded", true);
    setStaticBoolean("interstitialAdLoaded", true);

    for (const BridgeCall& c : everyCall()) {
        errors.clear();
        c.call();
        ASSERT_EQ(errors.size(), 1u) << c.method;
        EXPECT_EQ(errors[0].kind, Kind::MissingClass);
        EXPECT_EQ(errors[0].className, "cn.lornaby.toolkit.FunctionLibrary");
        EXPECT_EQ(errors[0].methodName, c.method);
    }
    EXPECT_FALSE(JniUtils::isVideoAdLoaded());
    EXPECT_FALSE(JniUtils::isInterstitialAdLoaded());
    EXPECT_TRUE(calls().empty());
}

TEST_F(JniUtilsJvmTest, TheHostsVideoCallbacksPostTheirMessagesInTheLibrary) {
    MessageRecorder recorder;
    JniUtils::showVideoAd(WAIT_REVIVE);
    // The Java method calls back into the library with reward or cancel, depending on its
    // argument. The callbacks carry no data, so what the video was for is known only from the
    // waiting type that showVideoAd stored.
    callJava(host, "finishVideo", "(Z)V", JNI_TRUE);
    JniUtils::showVideoAd(WAIT_VIDEO_BOMB);
    callJava(host, "finishVideo", "(Z)V", JNI_FALSE);

    EXPECT_EQ(recorder.received,
              (std::vector<std::pair<int, WaitingType>>{{MSG_VIDEO_REWARD, WAIT_REVIVE},
                                                        {MSG_VIDEO_REWARD_CANCELLED, WAIT_VIDEO_BOMB}}));
    EXPECT_EQ(calls(), (Lines{"showRewardedAd", "showRewardedAd"}));
}

TEST_F(JniUtilsJvmTest, TheWaitingTypeIsStoredBeforeTheHostIsAskedForTheVideo) {
    MessageRecorder recorder;
    // Makes the host give the reward from inside showRewardedAd, before showVideoAd has returned.
    // If the type were stored after the Java call, the recorder would see the previous one instead
    // of WAIT_VIDEO_BOMB.
    setStaticBoolean("rewardDuringShow", true);
    JniUtils::showVideoAd(WAIT_VIDEO_BOMB);
    EXPECT_EQ(recorder.received,
              (std::vector<std::pair<int, WaitingType>>{{MSG_VIDEO_REWARD, WAIT_VIDEO_BOMB}}));
}

TEST_F(JniUtilsJvmTest, TheLatestShowVideoAdDecidesWhatTheCallbackIsFor) {
    MessageRecorder recorder;
    JniUtils::showVideoAd(WAIT_REVIVE);
    JniUtils::showVideoAd(WAIT_VIDEO_BOMB);
    // One finished video gives one message; the replaced WAIT_REVIVE is not reported as cancelled.
    callJava(host, "finishVideo", "(Z)V", JNI_TRUE);
    EXPECT_EQ(recorder.received,
              (std::vector<std::pair<int, WaitingType>>{{MSG_VIDEO_REWARD, WAIT_VIDEO_BOMB}}));
}

TEST_F(JniUtilsJvmTest, RemoteUseNewDropChangesNothing) {
    MessageRecorder recorder;
    JniUtils::showVideoAd(WAIT_REVIVE);
    // Drops the recorded showRewardedAd, so that the empty list expected below covers only what
    // the callback did.
    calls();
    callJava(host, "useNewDrop", "()V");
    EXPECT_TRUE(recorder.received.empty());
    EXPECT_EQ(UserData::getInstance()->getCurWaitingType(), WAIT_REVIVE);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(JniUtilsJvmTest, LoadingTheLibraryInstallsABridgeToThatVm) {
    // Removes the fixture's bridge, so the calls below can succeed only through the one JNI_OnLoad
    // installs. That one lacks the fixture's error report, so only answers and recorded lines are
    // checked.
    HostBridge::setInstance(nullptr);
    EXPECT_EQ(JNI_OnLoad(&jvmtest::testJavaVm(), nullptr), JNI_VERSION_1_6);
    setStaticBoolean("rewardedAdLoaded", true);
    EXPECT_TRUE(JniUtils::isVideoAdLoaded());

    // Also from a thread the VM has never seen, through the host class's own loader.
    std::thread worker([] { JniUtils::submitScore(2, 3000); });
    // The worker has to be finished before the record is read.
    worker.join();
    EXPECT_EQ(calls(), (Lines{"isRewardedAdLoaded", "submitScore 2 3000"}));
}

TEST_F(JniUtilsJvmTest, AJavaHostBindsTheSharedLibrarysCallbacksByName) {
    // This host class is distinct from the fixture's and has had no natives registered, so its
    // methods can be bound only by symbol name.
    jobject loader = jvmtest::isolatedClassLoader(env, VELMORA_JAVA_PARTIAL_CLASSES);
    jclass olderHost = jvmtest::loadClass(env, loader, "cn.lornaby.toolkit.FunctionLibrary");
    jstring path = env.NewStringUTF(VELMORA_SHARED_LIBRARY);
    // The Java class loads the library itself, because the VM searches for natives only in
    // libraries loaded through the class's own loader.
    callJava(olderHost, "loadLibrary", "(Ljava/lang/String;)V", path);
    // An UnsatisfiedLinkError would be pending here if a name or signature were wrong.
    callJava(olderHost, "callEveryNative", "()V");
    env.DeleteLocalRef(path);
    env.DeleteLocalRef(olderHost);
    env.DeleteLocalRef(loader);
}

} // namespace
} // namespace velmora
