#include "CommandLine.h"
#include "FuzzInput.h"

#include <string_view>
#include <vector>

// The command line, one argument per NUL-separated part of the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzzText(data, size);
    std::vector<std::string_view> args;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        args.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    (void)velmora::desktop::parseCommandLine(args);
    return 0;
}
