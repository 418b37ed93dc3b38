/*
 * Parses a JVM method descriptor from left to right, with takeType consuming one type at a time
 * from the front of the view until the text is used up.
 */
#include "engine/platform/MethodDescriptor.h"

namespace engine {

namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one field type at the front of `text` and removes it.
std::optional<HostType> takeType(std::string_view& text, bool allowVoid) {
    if (text.empty()) {
        return std::nullopt;
    }
    const char letter = text.front();
    if (letter == 'L') {
        if (!text.starts_with(kStringType)) {
            return std::nullopt;
        }
        text.remove_prefix(kStringType.size());
        return HostType::String;
    }
    text.remove_prefix(1);
    switch (letter) {
    case 'Z':
        return HostType::Boolean;
    case 'I':
        return HostType::Int;
    case 'V':
        if (allowVoid) {
            return HostType::Void;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<MethodDescriptor> MethodDescriptor::parse(std::string_view text) {
    if (!text.starts_with('(')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    MethodDescriptor descriptor;
    // The loop ends for a missing ')' too, since takeType fails once the text is empty. For
    // "(ILjava/lang/String;)V" it takes Int, then String, and leaves ")V".
    while (!text.starts_with(')')) {
        const std::optional<HostType> argument = takeType(text, false);
        if (!argument) {
            return std::nullopt;
        }
        descriptor.arguments.push_back(*argument);
    }
    text.remove_prefix(1);
    const std::optional<HostType> result = takeType(text, true);
    // Text left after the result type makes the descriptor invalid, as in "()VI". String is
    // refused as a result because HostResult has no alternative to carry it.
    if (!result || !text.empty() || *result == HostType::String) {
        return std::nullopt;
    }
    descriptor.result = *result;
    return descriptor;
}

} // namespace engine
