#pragma once

#include "BotReport.h"

#include <filesystem>
#include <vector>

namespace velmora::bot {

// Draws the score distributions as a PNG: one panel per mode, one line per strategy (the share of
// games in each score band), its median dashed. False when the file cannot be written.
bool drawScorePlot(const std::vector<GameSeries>& series, const std::filesystem::path& file);

} // namespace velmora::bot
