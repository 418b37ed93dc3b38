/*
 * Maps bridge values to their HostType, and a HostType to the word used in messages.
 */
#include "engine/platform/HostValue.h"

namespace engine {

HostType typeOf(const HostArgument& argument) {
    // Indexed by the variant's alternative, so the order must match HostArgument: index 2, a
    // std::string_view, gives String.
    constexpr HostType types[] = {HostType::Boolean, HostType::Int, HostType::String};
    return types[argument.index()];
}

HostType typeOf(const HostResult& result) {
    // The same rule holds for HostResult, where index 0 is std::monostate and gives Void.
    constexpr HostType types[] = {HostType::Void, HostType::Boolean, HostType::Int};
    return types[result.index()];
}

std::string_view nameOf(HostType type) {
    switch (type) {
    case HostType::Void:
        return "void";
    case HostType::Boolean:
        return "boolean";
    case HostType::Int:
        return "int";
    case HostType::String:
        return "string";
    }
    return "unknown";
}

} // namespace engine
