#pragma once

#include "DesktopOptions.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace velmora::desktop {

struct CommandLineError {
    std::string message;
};

// Parses the arguments after the program name. Options take their value as the next argument
// or after '=' (`--frames 10`, `--frames=10`).
std::variant<DesktopOptions, CommandLineError> parseCommandLine(std::span<const std::string_view> args);

std::string usageText();

// The process exit status for a bad command line.
inline constexpr int kUsageExitStatus = 2;

} // namespace velmora::desktop
