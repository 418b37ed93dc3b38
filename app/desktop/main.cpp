/*
 * Parses the command line and takes one of three ways out: a usage error on stderr with its own
 * exit status, the help text on stdout with status 0, or a run whose result becomes the exit
 * status.
 */
#include "CommandLine.h"
#include "DesktopRun.h"

#include <cstdio>
#include <string_view>
#include <variant>
#include <vector>

int main(int argc, char** argv) {
    using namespace velmora::desktop;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    auto parsed = parseCommandLine(args);
    if (auto* error = std::get_if<CommandLineError>(&parsed)) {
        std::fprintf(stderr, "velmora: %s\nTry 'velmora --help' for the options.\n", error->message.c_str());
        return kUsageExitStatus;
    }
    const DesktopOptions& options = std::get<DesktopOptions>(parsed);
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    return runDesktop(options);
}
