#pragma once

#include "engine/platform/HostBridgeError.h"
#include "engine/platform/HostMethod.h"
#include "engine/platform/HostValue.h"
#include "engine/platform/MethodDescriptor.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

namespace engine {

// The way to the application that hosts the game: calls static methods of host classes, looked up
// by class name, method name and type descriptor. A call that cannot be made (missing class or
// method, arguments that do not fit the descriptor, a failing host) is reported once through the
// error report and answers nothing, so the caller falls back to its default and goes on.
//
// Calls are made on the thread that runs the game; the bridge has no locks.
class HostBridge {
public:
    using ErrorReport = std::function<void(const HostBridgeError&)>;

    HostBridge();
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;
    virtual ~HostBridge();

    // The bridge the game uses. Until one is installed this is an empty native registry, on which
    // every call is reported as missing.
    static HostBridge& getInstance();
    // Replaces (and destroys) the current bridge; null goes back to the empty registry.
    static void setInstance(std::unique_ptr<HostBridge> bridge);

    // Each returns whether (or what) the host answered; nothing when the call was not made.
    bool callVoid(const HostMethod& method, std::span<const HostArgument> arguments);
    std::optional<bool> callBool(const HostMethod& method, std::span<const HostArgument> arguments);
    std::optional<int> callInt(const HostMethod& method, std::span<const HostArgument> arguments);

    bool callVoid(const HostMethod& method, std::initializer_list<HostArgument> arguments = {}) {
        return callVoid(method, std::span(arguments.begin(), arguments.size()));
    }
    std::optional<bool> callBool(const HostMethod& method,
                                 std::initializer_list<HostArgument> arguments = {}) {
        return callBool(method, std::span(arguments.begin(), arguments.size()));
    }
    std::optional<int> callInt(const HostMethod& method, std::initializer_list<HostArgument> arguments = {}) {
        return callInt(method, std::span(arguments.begin(), arguments.size()));
    }

    // Where failures go; the default writes a warning to the log. Null restores the default.
    void setErrorReport(ErrorReport report);

protected:
    // Looks the method up and calls it with arguments already checked against `descriptor`.
    // Answers nothing after reporting a failure.
    virtual std::optional<HostResult> invoke(const HostMethod& method, const MethodDescriptor& descriptor,
                                             std::span<const HostArgument> arguments) = 0;

    void report(HostBridgeError::Kind kind, const HostMethod& method, std::string detail = {}) const;

private:
    std::optional<HostResult> call(const HostMethod& method, HostType expectedResult,
                                   std::span<const HostArgument> arguments);
    bool argumentsFit(const HostMethod& method, const MethodDescriptor& descriptor,
                      std::span<const HostArgument> arguments) const;

    ErrorReport report_;
};

} // namespace engine
