/*
 * Exercises a registry that answers host calls with C++ functions, without a Java VM. The
 * fixture's registered functions append their arguments to one list and the error report appends
 * to another, so a test makes a call and then compares its result with both lists. A refused call
 * has to give an empty or false result, exactly one error, and no entry in the list of calls. The
 * last tests go through the process-wide bridge instance instead, which they replace before use.
 */
#include "engine/platform/NativeHostRegistry.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::HostArgument;
using engine::HostBridge;
using engine::HostBridgeError;
using engine::HostMethod;
using engine::HostResult;
using engine::NativeHostRegistry;
using Kind = HostBridgeError::Kind;

constexpr std::string_view kClass = "org.example.Host";
constexpr HostMethod kGreet{kClass, "greet", "(Ljava/lang/String;IZ)V"};
constexpr HostMethod kIsReady{kClass, "isReady", "()Z"};
constexpr HostMethod kCount{kClass, "count", "(I)I"};

class NativeHostRegistryTest : public ::testing::Test {
protected:
    NativeHostRegistryTest() {
        registry.setErrorReport([this](const HostBridgeError& error) { errors.push_back(error); });
    }

    // Registers `method` so that it records its arguments and answers `answer`.
    void record(const HostMethod& method, HostResult answer = {}) {
        registry.registerMethod(method, [this, answer](std::span<const HostArgument> arguments) {
            calls.emplace_back(arguments.begin(), arguments.end());
            return answer;
        });
    }

    // Expects exactly one error since the list was last cleared, and that no recording function
    // has run. A test that makes several failing calls therefore has to clear the errors in
    // between. The failed ASSERT leaves only this helper, not the calling test.
    void expectOneError(Kind kind, const HostMethod& method) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].kind, kind) << errors[0].describe();
        EXPECT_EQ(errors[0].className, method.className);
        EXPECT_EQ(errors[0].methodName, method.name);
        EXPECT_EQ(errors[0].descriptor, method.descriptor);
        EXPECT_TRUE(calls.empty());
    }

    NativeHostRegistry registry;
    std::vector<HostBridgeError> errors;
    std::vector<std::vector<HostArgument>> calls;
};

TEST_F(NativeHostRegistryTest, CallsReachTheRegisteredFunctionWithTheirArguments) {
    record(kGreet);
    record(kIsReady, true);
    record(kCount, 41);

    EXPECT_TRUE(registry.callVoid(kGreet, {std::string_view("hello"), 7, false}));
    EXPECT_EQ(registry.callBool(kIsReady), true);
    EXPECT_EQ(registry.callInt(kCount, {3}), 41);

    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (std::vector<HostArgument>{std::string_view("hello"), 7, false}));
    EXPECT_TRUE(calls[1].empty());
    EXPECT_EQ(calls[2], (std::vector<HostArgument>{3}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(NativeHostRegistryTest, ClassNamesWithDotsOrSlashesMeanTheSameClass) {
    record({"org/example/Host", "isReady", "()Z"}, true);
    EXPECT_EQ(registry.callBool(kIsReady), true);
    EXPECT_TRUE(registry.hasMethod({"org/example/Host", "isReady", "()Z"}));
}

TEST_F(NativeHostRegistryTest, AMissingClassIsReportedAndAnswersNothing) {
    EXPECT_EQ(registry.callBool(kIsReady), std::nullopt);
    expectOneError(Kind::MissingClass, kIsReady);
    EXPECT_TRUE(errors[0].isMissing());
}

TEST_F(NativeHostRegistryTest, AMethodIsFoundByNameAndDescriptorTogether) {
    // Both entries are near misses: the right name with "()I" instead of "(I)I", and another name
    // in the same class. They also make the class known, so the error has to be MissingMethod and
    // not MissingClass.
    record({kClass, "count", "()I"}, 5);
    record({kClass, "isReadyNow", "()Z"}, true);

    EXPECT_EQ(registry.callInt(kCount, {1}), std::nullopt);
    expectOneError(Kind::MissingMethod, kCount);
}

TEST_F(NativeHostRegistryTest, ArgumentsThatDoNotFitTheDescriptorAreNotPassedOn) {
    record(kGreet);
    // For "(Ljava/lang/String;IZ)V" these are, in order: no arguments, one too few, one too many,
    // a boolean where the int belongs, and an int where the string belongs. Count and kind of each
    // position both have to match.
    const std::vector<std::vector<HostArgument>> wrong = {
        {},
        {std::string_view("hello"), 7},
        {std::string_view("hello"), 7, false, 1},
        {std::string_view("hello"), true, false},
        {7, 7, false},
    };
    for (const auto& arguments : wrong) {
        errors.clear();
        EXPECT_FALSE(registry.callVoid(kGreet, arguments));
        expectOneError(Kind::ArgumentMismatch, kGreet);
    }
}

TEST_F(NativeHostRegistryTest, AskingForAnotherResultThanTheDescriptorsIsReported) {
    record(kIsReady, true);
    EXPECT_FALSE(registry.callVoid(kIsReady));
    // The empty call list checked here shows that the mismatch is found before the registered
    // function runs, so a wrongly typed request has no side effect.
    expectOneError(Kind::ResultMismatch, kIsReady);

    errors.clear();
    EXPECT_EQ(registry.callInt(kIsReady), std::nullopt);
    expectOneError(Kind::ResultMismatch, kIsReady);
}

TEST_F(NativeHostRegistryTest, AFunctionAnsweringTheWrongKindIsReported) {
    // The descriptor promises a boolean, but the function answers the int 1, which must not be
    // converted to true.
    record(kIsReady, 1);
    EXPECT_EQ(registry.callBool(kIsReady), std::nullopt);
    // This mismatch can only be seen after the function has answered, so its call is already
    // recorded and expectOneError, which wants no calls, would fail here.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind, Kind::ResultMismatch);
}

TEST_F(NativeHostRegistryTest, ADescriptorItCannotCarryIsReported) {
    const HostMethod withLong{kClass, "wait", "(J)V"};
    registry.registerMethod(withLong, [this](auto) {
        // Leaves a trace if the function ever runs, which expectOneError would then notice.
        calls.emplace_back();
        return HostResult{};
    });
    EXPECT_FALSE(registry.callVoid(withLong, {1}));
    // Counts the errors of registering and calling together: the pair may yield only one.
    expectOneError(Kind::BadDescriptor, withLong);
}

TEST_F(NativeHostRegistryTest, AFunctionMayUnregisterItselfAndRegisterOthersWhileItRuns) {
    registry.registerMethod(kIsReady, [this](auto) {
        // The running lambda still uses its captured `this` after this line, so the registry has
        // to keep the function alive until it returns, even though its entry is gone.
        registry.unregisterMethod(kIsReady);
        for (int i = 0; i < 50; ++i) {
            // Fifty new entries in the same class put pressure on the container that held the
            // running function: a reference into it may not survive its growth. Each name is a
            // temporary that ends with this statement.
            record({kClass, "filler" + std::to_string(i), "()V"});
        }
        return HostResult{true};
    });
    EXPECT_EQ(registry.callBool(kIsReady), true);
    EXPECT_FALSE(registry.hasMethod(kIsReady));
}

TEST_F(NativeHostRegistryTest, UnregisteringTheLastMethodOfAClassRemovesTheClass) {
    record(kIsReady, true);
    registry.unregisterMethod(kIsReady);
    EXPECT_EQ(registry.callBool(kIsReady), std::nullopt);
    // A class entry left behind without methods would give MissingMethod instead.
    expectOneError(Kind::MissingClass, kIsReady);
}

TEST(HostBridgeInstance, StartsEmptySoThatEveryCallIsReportedMissing) {
    // Discards whatever bridge an earlier test installed. After a null, getInstance still returns
    // a usable bridge, one that knows no methods.
    HostBridge::setInstance(nullptr);
    std::vector<HostBridgeError> errors;
    HostBridge::getInstance().setErrorReport([&](const HostBridgeError& error) { errors.push_back(error); });

    EXPECT_EQ(HostBridge::getInstance().callBool(kIsReady), std::nullopt);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].isMissing());
}

TEST(HostBridgeInstance, UsesTheInstalledBridgeUntilItIsReplaced) {
    auto registry = std::make_unique<NativeHostRegistry>();
    registry->registerMethod(kIsReady, [](auto) { return HostResult{true}; });
    HostBridge::setInstance(std::move(registry));
    EXPECT_EQ(HostBridge::getInstance().callBool(kIsReady), true);

    HostBridge::setInstance(nullptr);
    // The next call is meant to fail, so its error goes to a report that ignores it; only the
    // empty answer matters here.
    HostBridge::getInstance().setErrorReport([](const HostBridgeError&) {});
    EXPECT_EQ(HostBridge::getInstance().callBool(kIsReady), std::nullopt);
}

} // namespace
