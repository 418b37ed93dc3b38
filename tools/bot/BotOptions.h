#pragma once

#include "DesktopOptions.h"
#include "MoveChooser.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace velmora::bot {

struct BotOptions {
    std::vector<desktop::StartMode> modes;
    std::vector<Strategy> strategies;
    int games = 100; // per mode and strategy; with --soak, in all
    std::uint32_t seed = 1;
    bool watchVideos = true;
    int jobs = 1;
    std::uint64_t maxFrames = 200000;
    std::filesystem::path report = "bot-report.json";
    std::filesystem::path plot = "bot-scores.png";
    std::filesystem::path records; // empty: keep none
    bool soak = false;
    bool help = false;
};

// The options, or what is wrong with them.
std::variant<BotOptions, std::string> parseBotOptions(const std::vector<std::string>& args);
std::string botUsage();

} // namespace velmora::bot
