/*
 * Calls static Java methods through JniHostBridge in a real VM and checks what arrived on the Java
 * side. The Java host class records each call as a line of text, which the fixture fetches and
 * compares, while bridge errors collect in a vector. Booleans the host answers with are set
 * beforehand as static fields. Class loaders choose between the full host class and a partial one
 * of the same name. As the VM and its static state outlive a test, the fixture empties the record
 * before each one.
 */
#include "engine/jni/JniHostBridge.h"

#include "TestJavaVm.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::HostArgument;
using engine::HostBridgeError;
using engine::HostMethod;
using engine::JniHostBridge;
using Kind = HostBridgeError::Kind;

constexpr std::string_view kHostClass = "cn.lornaby.toolkit.FunctionLibrary";
constexpr HostMethod kLogEvent{kHostClass, "logEventSS",
                               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
constexpr HostMethod kSubmitScore{kHostClass, "submitScore", "(II)V"};
constexpr HostMethod kIsRewardedAdLoaded{kHostClass, "isRewardedAdLoaded", "()Z"};

// Drives the engine's JNI bridge directly against the recording host class.
class JniHostBridgeTest : public ::testing::Test {
protected:
    // Taking the calls also empties the host's record, so lines left by an earlier test cannot
    // show up in this one.
    JniHostBridgeTest()
        : env(jvmtest::testJniEnv()),
          hostClass(jvmtest::findClass(env, "cn/lornaby/toolkit/FunctionLibrary")) {
        jvmtest::takeCalls(env, hostClass);
    }
    // The test thread does not return to Java between tests, so nothing else would release this
    // local reference before the VM ends.
    ~JniHostBridgeTest() override { env.DeleteLocalRef(hostClass); }

    // With a null loader the bridge uses its default class lookup, which finds the full host
    // class. The report captures the fixture, so the bridge must not be used after the test.
    std::unique_ptr<JniHostBridge> makeBridge(jobject classLoader = nullptr) {
        auto bridge = std::make_unique<JniHostBridge>(jvmtest::testJavaVm(), classLoader);
        bridge->setErrorReport([this](const HostBridgeError& error) { errors.push_back(error); });
        return bridge;
    }

    std::vector<std::string> calls() { return jvmtest::takeCalls(env, hostClass); }

    void setStaticBoolean(const char* field, bool value) {
        env.SetStaticBooleanField(hostClass, env.GetStaticFieldID(hostClass, field, "Z"), value);
    }

    JNIEnv& env;
    jclass hostClass;
    std::vector<HostBridgeError> errors;
};

TEST_F(JniHostBridgeTest, StringsArriveAsTheSameUnicodeTextWithInvalidBytesReplaced) {
    const struct {
        std::string_view utf8;
        const char* recorded;
    } cases[] = {
        {"plain", R"("plain")"},
        {"", R"("")"},
        {"caf\xc3\xa9", R"("caf\u00e9")"},
        {"\xe2\x82\xac", R"("\u20ac")"},
        {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},
        {std::string_view("a\0b", 3), R"("a\u0000b")"},
        {"\xff", R"("\ufffd")"},
        {"\xe2\x82", R"("\ufffd\ufffd")"},
        {"\xc0\xaf", R"("\ufffd\ufffd")"},
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
        {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
    };
    auto bridge = makeBridge();
    for (const auto& c : cases) {
        EXPECT_TRUE(bridge->callVoid(kLogEvent, {c.utf8, std::string_view("p"), std::string_view("v")}));
        EXPECT_EQ(calls(), std::vector<std::string>{std::string("logEventSS ") + c.recorded + R"( "p" "v")"})
            << c.recorded;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(JniHostBridgeTest, IntsAndBooleansCrossUnchanged) {
    auto bridge = makeBridge();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    EXPECT_TRUE(bridge->callVoid(kSubmitScore, {-2147483647 - 1, 2147483647}));
    EXPECT_EQ(calls(), std::vector<std::string>{"submitScore -2147483648 2147483647"});
    for (const bool loaded : {true, false}) {
        setStaticBoolean("rewardedAdLoaded", loaded);
        EXPECT_EQ(bridge->callBool(kIsRewardedAdLoaded), loaded);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(JniHostBridgeTest, MissingClassesAndMethodsAreReportedAndLeaveNoExceptionPending) {
    auto bridge = makeBridge();
    const HostMethod missingMethod{kHostClass, "noSuchMethod", "()V"};
    // The full host has submitScore only as "(II)V" for this lookup, so a matching name with
    // another descriptor counts as a missing method.
    const HostMethod otherDescriptor{kHostClass, "submitScore", "(I)V"};
    const HostMethod missingClass{"cn.lornaby.toolkit.NoSuchClass", "initializeAD", "()V"};

    EXPECT_FALSE(bridge->callVoid(missingMethod));
    EXPECT_FALSE(bridge->callVoid(otherDescriptor, {1}));
    EXPECT_FALSE(bridge->callVoid(missingClass));

    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].kind, Kind::MissingMethod);
    EXPECT_EQ(errors[0].methodName, "noSuchMethod");
    EXPECT_EQ(errors[1].kind, Kind::MissingMethod);
    EXPECT_EQ(errors[1].descriptor, "(I)V");
    EXPECT_EQ(errors[2].kind, Kind::MissingClass);
    EXPECT_EQ(errors[2].className, "cn.lornaby.toolkit.NoSuchClass");
    // A failed JNI lookup leaves a Java exception pending, and most JNI functions may not be
    // called until it is cleared. The bridge has to clear it itself.
    EXPECT_FALSE(env.ExceptionCheck());
    EXPECT_TRUE(calls().empty());

    // The same bridge still works after three failures.
    EXPECT_TRUE(bridge->callVoid(kSubmitScore, {1, 5}));
    EXPECT_EQ(calls(), std::vector<std::string>{"submitScore 1 5"});
}

TEST_F(JniHostBridgeTest, AThreadThatIsNotAttachedIsAttachedForTheCallOnly) {
    auto bridge = makeBridge();
    bool called = false;
    jint stateAfter = JNI_OK;
    std::thread worker([&] {
        called = bridge->callVoid(kSubmitScore, {3, 1200});
        void* threadEnv = nullptr;
        // Asked on the worker itself, since attachment belongs to a thread. JNI_EDETACHED shows
        // that the bridge undid its own attachment; a native thread must not end while it is still
        // attached.
        stateAfter = jvmtest::testJavaVm().GetEnv(&threadEnv, JNI_VERSION_1_6);
    });
    // Joining first makes the worker's writes to the captured variables visible and its call
    // complete.
    worker.join();
    EXPECT_TRUE(called);
    EXPECT_EQ(stateAfter, JNI_EDETACHED);
    EXPECT_EQ(calls(), std::vector<std::string>{"submitScore 3 1200"});
    EXPECT_TRUE(errors.empty());
}

TEST_F(JniHostBridgeTest, AClassLoaderDecidesWhichHostClassIsCalled) {
    jobject partialLoader = jvmtest::isolatedClassLoader(env, VELMORA_JAVA_PARTIAL_CLASSES);
    // A class of the same name from another loader is a separate class with its own static fields,
    // so its calls are recorded apart from those of hostClass and have to be taken from this
    // reference.
    jclass partialClass = jvmtest::loadClass(env, partialLoader, "cn.lornaby.toolkit.FunctionLibrary");
    auto bridge = makeBridge(partialLoader);
    // The bridge has to hold a reference of its own, because the local one it was given is gone
    // before the first call.
    env.DeleteLocalRef(partialLoader);

    const HostMethod newSubmit{kHostClass, "submitScore", "(I)V"};
    const HostMethod doRate{kHostClass, "doRate", "()V"};
    EXPECT_TRUE(bridge->callVoid(newSubmit, {900}));
    EXPECT_EQ(jvmtest::takeCalls(env, partialClass), std::vector<std::string>{"submitScore 900"});
    EXPECT_TRUE(calls().empty());

    // The partial host's doRate exists but throws, which is a HostFailure and not a missing
    // method. The detail carries the exception's class and message, and the exception is cleared
    // afterwards.
    EXPECT_FALSE(bridge->callVoid(doRate));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind, Kind::HostFailure);
    EXPECT_NE(errors[0].detail.find("java.lang.IllegalStateException: no store on this device"),
              std::string::npos)
        << errors[0].detail;
    EXPECT_FALSE(env.ExceptionCheck());
    env.DeleteLocalRef(partialClass);
}

TEST_F(JniHostBridgeTest, SomethingThatIsNoClassLoaderIsIgnored) {
    // A Java string stands in for an object of the wrong type. The bridge then has to behave as if
    // it had been given no loader.
    jstring notALoader = env.NewStringUTF("not a loader");
    auto bridge = makeBridge(notALoader);
    env.DeleteLocalRef(notALoader);
    EXPECT_FALSE(env.ExceptionCheck());
    EXPECT_TRUE(bridge->callVoid(kSubmitScore, {1, 2}));
    EXPECT_EQ(calls(), std::vector<std::string>{"submitScore 1 2"});
}

} // namespace
