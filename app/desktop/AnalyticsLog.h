#pragma once

#include "WallClock.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::desktop {

// Analytics events appended to "analytics.jsonl" in the data directory, one JSON object a line:
// {"time":"2025-03-01T09:30:05.250Z","event":"f_revive_form","params":{"tag":"show"}}
// Text that is not valid UTF-8 has its bad bytes replaced, so every line stays valid JSON; a line
// cut short by a crash is closed off before the next one is written.
class AnalyticsLog {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    explicit AnalyticsLog(std::filesystem::path directory, WallClock clock = systemNow);

    // False when the line could not be written.
    bool logEvent(std::string_view event, std::string_view parameter, std::string_view value);

    const std::filesystem::path& file() const { return file_; }

    // The line logEvent writes, without its newline.
    static std::string formatLine(std::string_view time, std::string_view event, std::string_view parameter,
                                  std::string_view value);

private:
    std::filesystem::path file_;
    WallClock clock_;
};

} // namespace velmora::desktop
