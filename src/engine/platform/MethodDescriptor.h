#pragma once

#include "engine/platform/HostValue.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// A JVM method type descriptor such as "(ILjava/lang/String;)V", limited to the value kinds the
// bridge can carry. Anything else (arrays, other classes, long, float...) does not parse, so a call
// is never made with arguments the backend cannot convert.
struct MethodDescriptor {
    std::vector<HostType> arguments;
    HostType result = HostType::Void;

    static std::optional<MethodDescriptor> parse(std::string_view text);

    bool operator==(const MethodDescriptor&) const = default;
};

} // namespace engine
