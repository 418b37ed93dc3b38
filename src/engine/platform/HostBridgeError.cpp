/*
 * Turns a failed host call into one line of text, made of the kind's wording, the method it
 * concerns and an optional detail.
 */
#include "engine/platform/HostBridgeError.h"

namespace engine {

std::string_view nameOf(HostBridgeError::Kind kind) {
    switch (kind) {
    case HostBridgeError::Kind::MissingClass:
        return "missing host class";
    case HostBridgeError::Kind::MissingMethod:
        return "missing host method";
    case HostBridgeError::Kind::BadDescriptor:
        return "unsupported method descriptor";
    case HostBridgeError::Kind::ArgumentMismatch:
        return "arguments do not match the descriptor";
    case HostBridgeError::Kind::ResultMismatch:
        return "result does not match the descriptor";
    case HostBridgeError::Kind::HostFailure:
        return "host call failed";
    }
    return "host bridge error";
}

// With MissingMethod, class org.example.Host, method show and descriptor (I)V the text is "missing
// host method: org.example.Host.show(I)V". A non-empty detail follows in parentheses.
std::string HostBridgeError::describe() const {
    std::string text{nameOf(kind)};
    text += ": ";
    text += className;
    text += '.';
    text += methodName;
    text += descriptor;
    if (!detail.empty()) {
        text += " (";
        text += detail;
        text += ')';
    }
    return text;
}

} // namespace engine
