/*
 * Adapts a plain action to a host function that returns a default result, and copies text
 * arguments out of a call.
 */
#pragma once

#include "engine/platform/NativeHostRegistry.h"

#include <functional>
#include <span>
#include <string>

namespace velmora::desktop {

using HostArguments = std::span<const engine::HostArgument>;

// A registered function for a host method that answers nothing.
inline engine::NativeHostFunction voidMethod(std::function<void(HostArguments)> action) {
    return [action = std::move(action)](HostArguments arguments) {
        action(arguments);
        return engine::HostResult{};
    };
}

// The span does not check index, so it must be in range.
inline std::string stringArgument(HostArguments arguments, std::size_t index) {
    return std::string(std::get<std::string_view>(arguments[index]));
}

} // namespace velmora::desktop
