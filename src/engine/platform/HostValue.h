#pragma once

#include <string_view>
#include <variant>

namespace engine {

// The kinds of value that cross the bridge to the host, named after their type descriptor letters.
enum class HostType {
    Void,    // V
    Boolean, // Z
    Int,     // I
    String,  // Ljava/lang/String;
};

// An argument of a host call. Strings are borrowed for the duration of the call only.
using HostArgument = std::variant<bool, int, std::string_view>;

// What a host method answered: nothing (void), a boolean or an int.
using HostResult = std::variant<std::monostate, bool, int>;

HostType typeOf(const HostArgument& argument);
HostType typeOf(const HostResult& result);
std::string_view nameOf(HostType type);

} // namespace engine
