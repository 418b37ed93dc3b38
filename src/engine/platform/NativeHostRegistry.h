#pragma once

#include "engine/platform/HostBridge.h"

#include <functional>
#include <map>
#include <span>
#include <string>

namespace engine {

// A host written in C++: functions registered under the same class, method and descriptor names a
// Java host would use. The arguments a function receives have already been checked against its
// descriptor, so it may read them with std::get; it answers std::monostate{} for a void method.
using NativeHostFunction = std::function<HostResult(std::span<const HostArgument> arguments)>;

class NativeHostRegistry : public HostBridge {
public:
    // Registers (or replaces) the function called for `method`.
    void registerMethod(const HostMethod& method, NativeHostFunction function);
    void unregisterMethod(const HostMethod& method);
    bool hasMethod(const HostMethod& method) const;

protected:
    std::optional<HostResult> invoke(const HostMethod& method, const MethodDescriptor& descriptor,
                                     std::span<const HostArgument> arguments) override;

private:
    // Methods by name and descriptor ("initializeAD()V"), per class.
    using ClassMethods = std::map<std::string, NativeHostFunction, std::less<>>;
    std::map<std::string, ClassMethods, std::less<>> classes_;
};

} // namespace engine
