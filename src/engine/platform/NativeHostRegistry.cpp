/*
 * Looks up C++ functions in a two-level map, first by class and then by method name joined with
 * descriptor. Registration, removal and lookup build their keys with the same two helpers, so they
 * agree on what counts as the same method. invoke is reached after the base class has checked the
 * arguments, and it reports which of the two levels had no entry.
 */
#include "engine/platform/NativeHostRegistry.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Java hosts may name a class with dots or slashes; both mean the same class here.
std::string classKey(std::string_view className) {
    std::string key(className);
    std::replace(key.begin(), key.end(), '/', '.');
    return key;
}

// The descriptor is part of the key, so overloads such as show(I)V and show(Z)V are separate
// entries.
std::string methodKey(const HostMethod& method) {
    std::string key(method.name);
    key += method.descriptor;
    return key;
}

} // namespace

void NativeHostRegistry::registerMethod(const HostMethod& method, NativeHostFunction function) {
    // An empty std::function would throw when called, so registering one removes the method
    // instead.
    if (!function) {
        unregisterMethod(method);
        return;
    }
    classes_[classKey(method.className)][methodKey(method)] = std::move(function);
}

void NativeHostRegistry::unregisterMethod(const HostMethod& method) {
    const auto found = classes_.find(classKey(method.className));
    if (found == classes_.end()) {
        return;
    }
    found->second.erase(methodKey(method));
    // A class without methods is dropped, so a later call reports MissingClass and not
    // MissingMethod.
    if (found->second.empty()) {
        classes_.erase(found);
    }
}

bool NativeHostRegistry::hasMethod(const HostMethod& method) const {
    const auto found = classes_.find(classKey(method.className));
    return found != classes_.end() && found->second.contains(methodKey(method));
}

std::optional<HostResult> NativeHostRegistry::invoke(const HostMethod& method, const MethodDescriptor&,
                                                     std::span<const HostArgument> arguments) {
    const auto foundClass = classes_.find(classKey(method.className));
    if (foundClass == classes_.end()) {
        report(HostBridgeError::Kind::MissingClass, method);
        return std::nullopt;
    }
    const auto foundMethod = foundClass->second.find(methodKey(method));
    if (foundMethod == foundClass->second.end()) {
        report(HostBridgeError::Kind::MissingMethod, method);
        return std::nullopt;
    }
    // A copy, because the function may register or unregister methods (itself included) while it runs.
    const NativeHostFunction function = foundMethod->second;
    return function(arguments);
}

} // namespace engine
