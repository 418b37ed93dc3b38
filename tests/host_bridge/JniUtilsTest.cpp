/*
 * Checks that JniUtils turns its static calls into host calls with the right name, descriptor and
 * arguments, and that the host's callbacks come back as bus messages. The fixture installs an
 * empty NativeHostRegistry as the bridge; a test that wants answers adds a RecordingHost, which
 * registers handlers and logs what reaches them. Calls that find no handler end up in the errors
 * list. The everyCall table drives both the test with a full host and the one with none.
 */
#include "shell/JniUtils.h"

#include "MessageRecorder.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/platform/MemorySettingsBackend.h"
#include "engine/platform/NativeHostRegistry.h"
#include "engine/platform/SettingsStore.h"
#include "shell/UserData.h"

#include <functional>
#include <gtest/gtest.h>
#include <jni.h>
#include <list>
#include <string>
#include <vector>

// The host's callbacks, called as the desktop host calls them: directly, on the game's thread.
// They use none of their JNI parameters, so no VM is needed.
extern "C" {
JNIEXPORT void JNICALL Java_cn_lornaby_toolkit_FunctionLibrary_onGetVideoReward(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_cn_lornaby_toolkit_FunctionLibrary_onCancelVideoReward(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_cn_lornaby_toolkit_FunctionLibrary_remoteUseNewDrop(JNIEnv*, jclass);
}

namespace velmora {
namespace {

using engine::HostArgument;
using engine::HostBridge;
using engine::HostBridgeError;
using engine::HostMethod;
using engine::HostResult;
using engine::NativeHostRegistry;
using Lines = std::vector<std::string>;

constexpr std::string_view kHostClass = "cn.lornaby.toolkit.FunctionLibrary";

// Strings come out quoted, so the text "13" and the number 13 look different in a recorded line.
// An argument that is not a bool or an int must be a string_view, or std::get throws.
std::string describe(const HostArgument& argument) {
    if (const bool* flag = std::get_if<bool>(&argument)) {
        return *flag ? "true" : "false";
    }
    if (const int* number = std::get_if<int>(&argument)) {
        return std::to_string(*number);
    }
    return '"' + std::string(std::get<std::string_view>(argument)) + '"';
}

// A native host with every method of the host class. Each call is recorded as its name, descriptor
// and arguments; the queries answer the fields.
class RecordingHost {
public:
    // The handlers registered here keep this object's address, so it must stay in place for as
    // long as the bridge can call them.
    explicit RecordingHost(NativeHostRegistry& registry) {
        const char* voidMethods[][2] = {
            {"initializeAD", "()V"},
            {"showRewardedAd", "()V"},
            {"showInterstitialAd", "()V"},
            {"submitScore", "(II)V"},
            {"showLeaderboard", "()V"},
            {"doRate", "()V"},
            {"doVibrate", "(I)V"},
            {"logEventSS", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
            {"onGameExit", "()V"},
        };
        for (const auto& [name, descriptor] : voidMethods) {
            add(registry, name, descriptor, [] { return HostResult{}; });
        }
        // The queries read the fields when they are called, so a test may change the answers after
        // registration.
        add(registry, "isRewardedAdLoaded", "()Z", [this] { return HostResult{rewardedAdLoaded}; });
        add(registry, "isInterstitialAdLoaded", "()Z", [this] { return HostResult{interstitialAdLoaded}; });
    }

    // Hands over the log and leaves it empty, so the next check sees just the calls made since.
    Lines takeCalls() { return std::exchange(calls, {}); }

    bool rewardedAdLoaded = false;
    bool interstitialAdLoaded = false;
    // Called inside showRewardedAd, to look at the game's state while the host shows the video.
    std::function<void()> duringShowRewardedAd;

private:
    void add(NativeHostRegistry& registry, std::string name, std::string descriptor,
             std::function<HostResult()> answer) {
        // The parameters are moved from here, so the key below is built from the stored copies. A
        // std::list does not move its elements as it grows, which keeps references to earlier
        // names good.
        names.push_back(std::move(name));
        descriptors.push_back(std::move(descriptor));
        const HostMethod method{kHostClass, names.back(), descriptors.back()};
        // A recorded line is name plus descriptor, then each argument after a space: submitScore
        // with 2 and 1500 gives "submitScore(II)V 2 1500".
        registry.registerMethod(method, [this, line = names.back() + descriptors.back(),
                                         answer](std::span<const HostArgument> arguments) {
            std::string call = line;
            for (const HostArgument& argument : arguments) {
                call += ' ' + describe(argument);
            }
            calls.push_back(call);
            // Runs before the handler returns, so the hook sees the game's state in the middle of
            // the call. It is tested first because calling an empty std::function throws.
            if (line == "showRewardedAd()V" && duringShowRewardedAd) {
                duringShowRewardedAd();
            }
            return answer();
        });
    }

    // Stable storage for the names the registry's keys were made from.
    std::list<std::string> names;
    std::list<std::string> descriptors;
    Lines calls;
};

class JniUtilsTest : public ::testing::Test {
protected:
    // UserData is created once the memory backend is in place, and the counts are reset after
    // that, so they cover just what the test itself does. Ownership of the backend and registry
    // passes on; memory and bridge are borrowed pointers.
    JniUtilsTest() {
        auto backend = std::make_unique<engine::MemorySettingsBackend>();
        memory = backend.get();
        engine::SettingsStore::getInstance().setBackend(std::move(backend));
        UserData::getInstance();
        memory->resetCounts();

        auto registry = std::make_unique<NativeHostRegistry>();
        registry->setErrorReport([this](const HostBridgeError& error) { errors.push_back(error); });
        bridge = registry.get();
        HostBridge::setInstance(std::move(registry));
    }
    // The bridge goes first because its error report writes to this fixture's errors. UserData is
    // destroyed before its settings backend is taken away.
    ~JniUtilsTest() override {
        HostBridge::setInstance(nullptr);
        UserData::destroyInstance();
        MessageDispatcher::destroyInstance();
        engine::SettingsStore::getInstance().setBackend(nullptr);
    }

    static WaitingType waitingType() { return UserData::getInstance()->getCurWaitingType(); }

    NativeHostRegistry* bridge = nullptr;
    engine::MemorySettingsBackend* memory = nullptr;
    std::vector<HostBridgeError> errors;
};

// One row ties a JniUtils call to the host method and descriptor it must look up and to the line
// RecordingHost logs for it.
struct BridgeCall {
    const char* method;
    const char* descriptor;
    std::function<void()> call;
    const char* recorded;
};

const std::vector<BridgeCall>& everyCall() {
    static const std::vector<BridgeCall> calls = {
        {"initializeAD", "()V", [] { JniUtils::initializeAD(); }, "initializeAD()V"},
        {"isRewardedAdLoaded", "()Z", [] { JniUtils::isVideoAdLoaded(); }, "isRewardedAdLoaded()Z"},
        {"showRewardedAd", "()V", [] { JniUtils::showVideoAd(WAIT_REVIVE); }, "showRewardedAd()V"},
        {"isInterstitialAdLoaded", "()Z", [] { JniUtils::isInterstitialAdLoaded(); },
         "isInterstitialAdLoaded()Z"},
        {"showInterstitialAd", "()V", [] { JniUtils::showInterstitialAd(); }, "showInterstitialAd()V"},
        {"submitScore", "(II)V", [] { JniUtils::submitScore(2, 1500); }, "submitScore(II)V 2 1500"},
        {"showLeaderboard", "()V", [] { JniUtils::showLeaderboard(); }, "showLeaderboard()V"},
        {"doRate", "()V", [] { JniUtils::rate(); }, "doRate()V"},
        {"doVibrate", "(I)V", [] { JniUtils::vibrate(13); }, "doVibrate(I)V 13"},
        {"logEventSS", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         [] { JniUtils::logEventSS("f_revive_form", "tag", "show"); },
         R"(logEventSS(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V "f_revive_form" "tag" "show")"},
        {"onGameExit", "()V", [] { JniUtils::onGameExit(); }, "onGameExit()V"},
    };
    return calls;
}

TEST_F(JniUtilsTest, EveryCallReachesItsHostMethodWithItsArguments) {
    RecordingHost host(*bridge);
    for (const BridgeCall& c : everyCall()) {
        c.call();
        // The log is emptied in each round, so an extra host call fails the row that made it.
        EXPECT_EQ(host.takeCalls(), Lines{c.recorded}) << c.method;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(JniUtilsTest, TheQueriesAnswerWhatTheHostAnswers) {
    RecordingHost host(*bridge);
    // All four combinations are tried, so a query that asked for the other ad's method would be
    // caught when the two answers differ.
    for (const bool rewarded : {false, true}) {
        for (const bool interstitial : {false, true}) {
            host.rewardedAdLoaded = rewarded;
            host.interstitialAdLoaded = interstitial;
            EXPECT_EQ(JniUtils::isVideoAdLoaded(), rewarded);
            EXPECT_EQ(JniUtils::isInterstitialAdLoaded(), interstitial);
        }
    }
}

TEST_F(JniUtilsTest, WithoutTheHostClassEveryCallIsReportedOnceAndTheQueriesAnswerFalse) {
    for (const BridgeCall& c : everyCall()) {
        // Cleared for each row, so a size of 1 means this very call reported once. The ASSERT also
        // ends the test before errors[0] could be read from an empty list.
        errors.clear();
        c.call();
        ASSERT_EQ(errors.size(), 1u) << c.method;
        EXPECT_EQ(errors[0].kind, HostBridgeError::Kind::MissingClass);
        EXPECT_EQ(errors[0].className, kHostClass);
        EXPECT_EQ(errors[0].methodName, c.method);
        EXPECT_EQ(errors[0].descriptor, c.descriptor);
    }
    EXPECT_FALSE(JniUtils::isVideoAdLoaded());
    EXPECT_FALSE(JniUtils::isInterstitialAdLoaded());
}

TEST_F(JniUtilsTest, AMissingMethodIsReportedAndTheRestOfTheHostStillAnswers) {
    RecordingHost host(*bridge);
    // With both answers true, a false from isVideoAdLoaded can come just from the missing method.
    host.rewardedAdLoaded = true;
    host.interstitialAdLoaded = true;
    bridge->unregisterMethod({kHostClass, "isRewardedAdLoaded", "()Z"});
    bridge->unregisterMethod({kHostClass, "submitScore", "(II)V"});
    // The same name with another descriptor must not match: the call asks for (II)V, finds (I)V,
    // and is reported as a missing method.
    bridge->registerMethod({kHostClass, "submitScore", "(I)V"}, [](auto) { return HostResult{}; });

    EXPECT_FALSE(JniUtils::isVideoAdLoaded());
    JniUtils::submitScore(1, 1001);
    EXPECT_TRUE(JniUtils::isInterstitialAdLoaded());

    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].kind, HostBridgeError::Kind::MissingMethod);
    EXPECT_EQ(errors[0].methodName, "isRewardedAdLoaded");
    EXPECT_EQ(errors[1].kind, HostBridgeError::Kind::MissingMethod);
    EXPECT_EQ(errors[1].descriptor, "(II)V");
    EXPECT_EQ(host.takeCalls(), Lines{"isInterstitialAdLoaded()Z"});
}

TEST_F(JniUtilsTest, ShowVideoAdStoresTheWaitingTypeBeforeTheHostIsAsked) {
    RecordingHost host(*bridge);
    std::vector<WaitingType> seenByHost;
    host.duringShowRewardedAd = [&] { seenByHost.push_back(waitingType()); };

    // Two different types are needed: if the type were stored after the host call, the second
    // video would still see WAIT_REVIVE.
    JniUtils::showVideoAd(WAIT_REVIVE);
    JniUtils::showVideoAd(WAIT_VIDEO_BOMB);

    EXPECT_EQ(seenByHost, (std::vector<WaitingType>{WAIT_REVIVE, WAIT_VIDEO_BOMB}));
    EXPECT_EQ(waitingType(), WAIT_VIDEO_BOMB);
    EXPECT_EQ(memory->writeCount(), 0) << "the waiting type is not persisted";
}

TEST_F(JniUtilsTest, ShowVideoAdStoresTheWaitingTypeEvenWhenTheHostCannotShowVideos) {
    // No host is registered, so the call ends in one error, yet the type must be stored all the
    // same.
    JniUtils::showVideoAd(WAIT_VIDEO_BOMB);
    EXPECT_EQ(waitingType(), WAIT_VIDEO_BOMB);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(JniUtilsTest, TheVideoCallbacksPostTheirMessagesAndTheThirdChangesNothing) {
    RecordingHost host(*bridge);
    test::MessageRecorder recorder;
    JniUtils::showVideoAd(WAIT_REVIVE);
    // Drops the showRewardedAd line, so the later check for an empty log is about the callbacks
    // alone.
    host.takeCalls();

    Java_cn_lornaby_toolkit_FunctionLibrary_onGetVideoReward(nullptr, nullptr);
    Java_cn_lornaby_toolkit_FunctionLibrary_onCancelVideoReward(nullptr, nullptr);
    EXPECT_EQ(recorder.types, (std::vector<int>{MSG_VIDEO_REWARD, MSG_VIDEO_REWARD_CANCELLED}));

    // From here on the checks concern the third callback: no message, no host call, no settings
    // write, and WAIT_REVIVE still in place.
    recorder.types.clear();
    Java_cn_lornaby_toolkit_FunctionLibrary_remoteUseNewDrop(nullptr, nullptr);
    EXPECT_TRUE(recorder.types.empty());
    EXPECT_TRUE(host.takeCalls().empty());
    EXPECT_EQ(waitingType(), WAIT_REVIVE);
    EXPECT_EQ(memory->writeCount(), 0);
    EXPECT_EQ(memory->flushCount(), 0);
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace velmora
