#pragma once

#include "engine/platform/HostMethod.h"

#include <string>
#include <string_view>

namespace engine {

// Why a host call did not happen or did not complete. Every failed call produces exactly one.
struct HostBridgeError {
    enum class Kind {
        MissingClass,     // the host has no class of that name
        MissingMethod,    // the class has no static method of that name and descriptor
        BadDescriptor,    // the descriptor does not parse, or names kinds the bridge cannot carry
        ArgumentMismatch, // the arguments given do not match the descriptor
        ResultMismatch,   // the caller asked for a result the descriptor (or the host) does not give
        HostFailure,      // the host was reached but failed (a Java exception, no usable VM)
    };

    Kind kind;
    std::string className;
    std::string methodName;
    std::string descriptor;
    std::string detail;

    bool isMissing() const { return kind == Kind::MissingClass || kind == Kind::MissingMethod; }
    std::string describe() const;
};

std::string_view nameOf(HostBridgeError::Kind kind);

} // namespace engine
