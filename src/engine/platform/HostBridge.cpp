/*
 * Checks host calls against their type descriptor before handing them to the bridge
 * implementation. The typed entry points callVoid, callBool and callInt all go through call, which
 * parses the descriptor, compares the result type and the arguments, and only then runs the
 * virtual invoke. A failed check goes to report_ and comes back as an empty optional. One
 * process-wide bridge is held in a function-local static and created on first use.
 */
#include "engine/platform/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/platform/NativeHostRegistry.h"

#include <string>
#include <utility>

namespace engine {

namespace {

// Returns a reference to the owning pointer, so getInstance can fill it and setInstance can
// exchange it. A local static is built on first use, which avoids depending on the initialisation
// order of other globals.
std::unique_ptr<HostBridge>& installedBridge() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

void logError(const HostBridgeError& error) {
    logWarning(error.describe());
}

} // namespace

HostBridge::HostBridge() : report_(logError) {}

HostBridge::~HostBridge() = default;

// The reference stays valid only until the next setInstance, which destroys the bridge it refers
// to.
HostBridge& HostBridge::getInstance() {
    std::unique_ptr<HostBridge>& bridge = installedBridge();
    if (!bridge) {
        bridge = std::make_unique<NativeHostRegistry>();
    }
    return *bridge;
}

void HostBridge::setInstance(std::unique_ptr<HostBridge> bridge) {
    // Swap first so that a destructor that reaches the bridge finds the new one.
    std::unique_ptr<HostBridge> old = std::exchange(installedBridge(), std::move(bridge));
    old.reset();
}

bool HostBridge::callVoid(const HostMethod& method, std::span<const HostArgument> arguments) {
    return call(method, HostType::Void, arguments).has_value();
}

std::optional<bool> HostBridge::callBool(const HostMethod& method, std::span<const HostArgument> arguments) {
    const std::optional<HostResult> result = call(method, HostType::Boolean, arguments);
    if (!result) {
        return std::nullopt;
    }
    // std::get cannot throw here, because call only lets through a result whose type is the
    // expected one.
    return std::get<bool>(*result);
}

std::optional<int> HostBridge::callInt(const HostMethod& method, std::span<const HostArgument> arguments) {
    const std::optional<HostResult> result = call(method, HostType::Int, arguments);
    if (!result) {
        return std::nullopt;
    }
    return std::get<int>(*result);
}

void HostBridge::setErrorReport(ErrorReport report) {
    report_ = report ? std::move(report) : logError;
}

void HostBridge::report(HostBridgeError::Kind kind, const HostMethod& method, std::string detail) const {
    report_(HostBridgeError{kind, std::string(method.className), std::string(method.name),
                            std::string(method.descriptor), std::move(detail)});
}

std::optional<HostResult> HostBridge::call(const HostMethod& method, HostType expectedResult,
                                           std::span<const HostArgument> arguments) {
    const std::optional<MethodDescriptor> descriptor = MethodDescriptor::parse(method.descriptor);
    if (!descriptor) {
        report(HostBridgeError::Kind::BadDescriptor, method);
        return std::nullopt;
    }
    // A method described as "(I)V" and called through callBool stops here, as Void is not Boolean,
    // and the host is not reached.
    if (descriptor->result != expectedResult) {
        report(HostBridgeError::Kind::ResultMismatch, method,
               "asked for " + std::string(nameOf(expectedResult)));
        return std::nullopt;
    }
    if (!argumentsFit(method, *descriptor, arguments)) {
        return std::nullopt;
    }
    std::optional<HostResult> result = invoke(method, *descriptor, arguments);
    if (result && typeOf(*result) != expectedResult) {
        report(HostBridgeError::Kind::ResultMismatch, method,
               "host answered " + std::string(nameOf(typeOf(*result))));
        return std::nullopt;
    }
    return result;
}

bool HostBridge::argumentsFit(const HostMethod& method, const MethodDescriptor& descriptor,
                              std::span<const HostArgument> arguments) const {
    if (arguments.size() != descriptor.arguments.size()) {
        report(HostBridgeError::Kind::ArgumentMismatch, method,
               "given " + std::to_string(arguments.size()) + " arguments");
        return false;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (typeOf(arguments[i]) != descriptor.arguments[i]) {
            // Positions are counted from 1 in the message: a wrong arguments[0] reads as argument
            // 1. Checking stops at the first mismatch, so one call gives one report.
            report(HostBridgeError::Kind::ArgumentMismatch, method,
                   "argument " + std::to_string(i + 1) + " is a " +
                       std::string(nameOf(typeOf(arguments[i]))));
            return false;
        }
    }
    return true;
}

} // namespace engine
