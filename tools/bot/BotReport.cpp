/*
 * Sums up the played games as JSON, put together by hand as text. reportJson writes the frame
 * around the list and asks seriesJson for one object per series, which gets spreads from quantiles
 * and sums from total. Names go in as they are, so a mode or strategy name must hold no quotes or
 * backslashes. Series without games or deals give zeros, as a division by zero would print
 * something that is not JSON.
 */
#include "BotReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace velmora::bot {

namespace {

// Six significant digits: 0.25 stays "0.25", while 1234567 becomes "1.23457e+06", still a JSON
// number but rounded.
std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// `of` picks the figure, so one function serves score, moves and seconds. percentile sorts a copy
// of its own at each call, so values keeps the order of the games.
std::string quantiles(const std::vector<GameFigures>& games,
                      const std::function<double(const GameFigures&)>& of) {
    std::vector<double> values;
    values.reserve(games.size());
    double sum = 0;
    for (const GameFigures& game : games) {
        values.push_back(of(game));
        sum += values.back();
    }
    std::string text = "{";
    for (const auto& [name, share] : {std::pair{"p10", 0.10},
                                      {"p25", 0.25},
                                      {"p50", 0.50},
                                      {"p75", 0.75},
                                      {"p90", 0.90},
                                      {"p99", 0.99}}) {
        text += std::string("\"") + name + "\": " + number(percentile(values, share)) + ", ";
    }
    const double most = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    text +=
        "\"max\": " + number(most) + ", \"mean\": " + number(values.empty() ? 0 : sum / values.size()) + "}";
    return text;
}

// The pointer to member chooses which count to add up; it takes int fields only.
int total(const std::vector<GameFigures>& games, int GameFigures::*field) {
    int sum = 0;
    for (const GameFigures& game : games) {
        sum += game.*field;
    }
    return sum;
}

std::string seriesJson(const GameSeries& series) {
    const auto& games = series.games;
    const int deals = total(games, &GameFigures::deals);
    // The part of all deals in the series, not a mean over the games: 3 redealt out of 12 gives
    // 0.25. Without the cast the whole-number division would give 0.
    const auto share = [deals](int part) {
        return number(deals > 0 ? static_cast<double>(part) / deals : 0);
    };
    int lost = 0;
    int gamesWithRevive = 0;
    for (const GameFigures& game : games) {
        lost += game.lost ? 1 : 0;
        // A game with two revives counts once here but twice in the sum under "revives".
        gamesWithRevive += game.revives > 0 ? 1 : 0;
    }
    std::string text = "    {\"mode\": \"" + std::string(desktop::startModeName(series.mode)) +
                       "\", \"strategy\": \"" + std::string(strategyName(series.strategy)) +
                       "\", \"games\": " + std::to_string(games.size()) +
                       ", \"lost\": " + std::to_string(lost) + ",\n";
    text += "     \"score\": " + quantiles(games, [](const GameFigures& g) { return g.score; }) + ",\n";
    text += "     \"moves\": " + quantiles(games, [](const GameFigures& g) { return g.moves; }) + ",\n";
    // Frames are 1/60 s of play, so 5400 frames are 90 seconds, however fast the bot ran.
    text += "     \"seconds\": " +
            quantiles(games, [](const GameFigures& g) { return static_cast<double>(g.frames) / 60.0; }) +
            ",\n";
    text += "     \"deals\": " + std::to_string(deals) +
            ", \"redealt\": " + std::to_string(total(games, &GameFigures::redealt)) +
            ", \"redealt_share\": " + share(total(games, &GameFigures::redealt)) +
            ", \"forced\": " + std::to_string(total(games, &GameFigures::forced)) +
            ", \"forced_share\": " + share(total(games, &GameFigures::forced)) + ",\n";
    text += "     \"revives\": " + std::to_string(total(games, &GameFigures::revives)) +
            ", \"games_with_a_revive\": " + std::to_string(gamesWithRevive) +
            ", \"stars\": " + std::to_string(total(games, &GameFigures::stars)) +
            ", \"bombs\": " + std::to_string(total(games, &GameFigures::bombs)) +
            ", \"turns\": " + std::to_string(total(games, &GameFigures::turns)) +
            ", \"failed_drops\": " + std::to_string(total(games, &GameFigures::failedDrops)) + "}";
    return text;
}

} // namespace

double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // For 10 values and a share of 0.25, 2.5 rounds up to rank 3, the third smallest. Ranks count
    // from 1: the clamp lifts the 0 of a zero share to 1 and holds a share above 1 at the largest
    // value.
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

std::string reportJson(const std::vector<GameSeries>& series, std::uint32_t seed, bool watchVideos) {
    std::string text = "{\n  \"seed\": " + std::to_string(seed) + ",\n  \"videos\": \"" +
                       (watchVideos ? "watched" : "closed") + "\",\n  \"series\": [\n";
    for (std::size_t i = 0; i < series.size(); ++i) {
        // No comma after the last object, which JSON forbids; with no series the list is simply
        // empty.
        text += seriesJson(series[i]) + (i + 1 < series.size() ? ",\n" : "\n");
    }
    text += "  ]\n}\n";
    return text;
}

} // namespace velmora::bot
