#pragma once

#include "DesktopOptions.h"
#include "GameFigures.h"
#include "MoveChooser.h"

#include <string>
#include <vector>

namespace velmora::bot {

// The games of one mode played with one strategy.
struct GameSeries {
    desktop::StartMode mode = desktop::StartMode::Classic;
    Strategy strategy = Strategy::Greedy;
    std::vector<GameFigures> games;
};

// The value below which `share` (0 to 1) of the values lie, by the nearest rank; 0 for none.
double percentile(std::vector<double> values, double share);

// The report as JSON: per mode and strategy the score and length percentiles, how often the deal had
// to draw again and to force the single block, and the revives, stars and bombs.
std::string reportJson(const std::vector<GameSeries>& series, std::uint32_t seed, bool watchVideos);

} // namespace velmora::bot
