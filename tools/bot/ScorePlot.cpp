/*
 * Draws the spread of final scores as a PNG, with one panel for each run of series of the same
 * mode, stacked downwards. For a panel, drawMode first settles the score and share ranges over its
 * strategies, so that their curves can be compared, and then draws the axes, the curves and the
 * legend. Panel turns scores and shares into pixels, and every shape in the plot area goes through
 * it.
 */
#include "ScorePlot.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <memory>
#include <string>

namespace velmora::bot {

namespace {

// Sizes in pixels. The margins leave a plot area of 990 by 218 in each panel; the top one has room
// for the title and the legend, the bottom one for the score labels.
constexpr int kWidth = 1100;
constexpr int kPanelHeight = 330;
constexpr double kLeft = 80;
constexpr double kRight = 30;
constexpr double kTop = 62;
constexpr double kBottom = 50;
constexpr int kBands = 40;

struct Colour {
    double r, g, b;
};
// Picked by the strategy's number, not by its place in the list, so a strategy keeps its colour
// from panel to panel.
constexpr std::array<Colour, 3> kStrategyColours = {
    {{0.85, 0.33, 0.10}, {0.00, 0.45, 0.74}, {0.20, 0.63, 0.17}}};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// A round step for the axis: 1, 2 or 5 times a power of ten, about a sixth of the span.
double niceStep(double span) {
    // The step is never below 1, which suits whole scores. For a span of 4300, raw is about 717
    // and power 100, so the factors 1, 2 and 5 fall short and the step is 1000.
    const double raw = std::max(span / 6, 1.0);
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10 * power;
}

// Puts the baseline at y. alignX is the share of the text's width that lies left of x: 0 starts
// there, 0.5 centres on it and 1 ends there.
void text(cairo_t* cr, double x, double y, const std::string& words, double size, double alignX = 0) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    cairo_move_to(cr, x - extents.width * alignX, y);
    cairo_show_text(cr, words.c_str());
}

// The coordinates of one panel. Both `highest` and `tallest` are divided by, so they must be above
// 0; drawMode starts them from 1 and 0.01.
class Panel {
public:
    Panel(cairo_t* cr, double top, double highest, double tallest)
        : cr_(cr), top_(top), highest_(highest), tallest_(tallest) {}

    double x(double score) const { return kLeft + score / highest_ * (kWidth - kLeft - kRight); }
    // Cairo's y grows downwards, so a larger share gives a smaller y: share 0 lies at top + 280
    // and the tallest at top + 62.
    double y(double share) const { return top_ + kPanelHeight - kBottom - share / tallest_ * plotHeight(); }
    double plotHeight() const { return kPanelHeight - kTop - kBottom; }

    void drawAxes(const std::string& title) const {
        cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
        text(cr_, kLeft, top_ + 24, title, 16);
        cairo_set_line_width(cr_, 1);
        const double step = niceStep(highest_);
        for (double score = 0; score <= highest_ + 0.5; score += step) {
            cairo_set_source_rgb(cr_, 0.88, 0.88, 0.88);
            cairo_move_to(cr_, x(score), y(0));
            cairo_line_to(cr_, x(score), y(tallest_));
            cairo_stroke(cr_);
            cairo_set_source_rgb(cr_, 0.2, 0.2, 0.2);
            text(cr_, x(score), y(0) + 18, std::to_string(static_cast<long>(score)), 12, 0.5);
        }
        // niceStep does not go below 1, so the share is scaled up for it and back again. A tallest
        // share of 0.22 becomes 220, whose step of 50 means 0.05, a line every 5 %.
        const double shareStep = niceStep(tallest_ * 1000) / 1000;
        // The small allowance keeps the last line when repeated adding lands a hair above the top.
        for (double share = 0; share <= tallest_ + 1e-9; share += shareStep) {
            cairo_set_source_rgb(cr_, 0.88, 0.88, 0.88);
            cairo_move_to(cr_, x(0), y(share));
            cairo_line_to(cr_, x(highest_), y(share));
            cairo_stroke(cr_);
            cairo_set_source_rgb(cr_, 0.2, 0.2, 0.2);
            text(cr_, kLeft - 8, y(share) + 4,
                 std::to_string(static_cast<int>(std::lround(share * 100))) + " %", 12, 1);
        }
        text(cr_, x(highest_), y(0) + 38, "final score", 13, 1);
    }

    // Outlines the shares as a staircase from the baseline and back to it, each band a flat step.
    // `shares` must hold kBands values, as those from bandShares do.
    void drawSeries(const std::vector<double>& shares, const Colour& colour, double median) const {
        cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
        cairo_set_line_width(cr_, 2);
        const double band = highest_ / kBands;
        cairo_move_to(cr_, x(0), y(0));
        for (int i = 0; i < kBands; ++i) {
            cairo_line_to(cr_, x(i * band), y(shares[i]));
            cairo_line_to(cr_, x((i + 1) * band), y(shares[i]));
        }
        cairo_line_to(cr_, x(highest_), y(0));
        cairo_stroke(cr_);
        const double dashes[] = {6, 4};
        cairo_set_dash(cr_, dashes, 2, 0);
        cairo_move_to(cr_, x(median), y(0));
        cairo_line_to(cr_, x(median), y(tallest_));
        cairo_stroke(cr_);
        // The dash pattern belongs to the context, so without this reset the next curve would be
        // dashed as well.
        cairo_set_dash(cr_, nullptr, 0, 0);
    }

private:
    cairo_t* cr_;
    double top_;
    double highest_;
    double tallest_;
};

std::vector<double> scoresOf(const GameSeries& series) {
    std::vector<double> scores;
    for (const GameFigures& game : series.games) {
        scores.push_back(game.score);
    }
    return scores;
}

std::vector<double> bandShares(const std::vector<double>& scores, double highest) {
    std::vector<double> shares(kBands, 0);
    for (const double score : scores) {
        // With a highest score of 2000 a band is 50 wide, and 1234 falls in band 24. A score equal
        // to the highest would give band 40, one past the end, so it is put in the last.
        const int band = std::min(kBands - 1, static_cast<int>(score / highest * kBands));
        shares[band] += 1.0 / static_cast<double>(scores.size());
    }
    return shares;
}

void drawMode(cairo_t* cr, const std::vector<const GameSeries*>& modeSeries, double top) {
    double highest = 1;
    for (const GameSeries* series : modeSeries) {
        // The long tail is cut at the 99th percentile of the best strategy, so that the bulk shows.
        highest = std::max(highest, percentile(scoresOf(*series), 0.99));
    }
    // Rounded up to a whole number of steps, so that the axis ends on a labelled line: 4300 with a
    // step of 1000 becomes 5000.
    highest = std::ceil(highest / niceStep(highest)) * niceStep(highest);
    std::vector<std::vector<double>> shares;
    double tallest = 0.01;
    for (const GameSeries* series : modeSeries) {
        std::vector<double> scores = scoresOf(*series);
        for (double& score : scores) {
            // Scores beyond the axis count in the last band, so the shares of a strategy still add
            // up to 1. The medians further down come from the uncut scores.
            score = std::min(score, highest);
        }
        shares.push_back(bandShares(scores, highest));
        tallest = std::max(tallest, *std::max_element(shares.back().begin(), shares.back().end()));
    }
    // A tenth of headroom keeps the tallest step clear of the panel's top edge.
    const Panel panel(cr, top, highest, tallest * 1.1);
    const std::string mode(desktop::startModeName(modeSeries.front()->mode));
    panel.drawAxes(mode + ": share of games by final score, " +
                   std::to_string(modeSeries.front()->games.size()) +
                   " games a strategy (dashed: median; the last band takes all above)");
    double legendX = kLeft;
    for (std::size_t i = 0; i < modeSeries.size(); ++i) {
        const Colour& colour =
            kStrategyColours[static_cast<int>(modeSeries[i]->strategy) % kStrategyColours.size()];
        panel.drawSeries(shares[i], colour, percentile(scoresOf(*modeSeries[i]), 0.5));
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        text(cr, legendX, top + 48,
             std::string(strategyName(modeSeries[i]->strategy)) + " (median " +
                 std::to_string(static_cast<long>(percentile(scoresOf(*modeSeries[i]), 0.5))) + ")",
             13);
        legendX += 230;
    }
}

} // namespace

bool drawScorePlot(const std::vector<GameSeries>& series, const std::filesystem::path& file) {
    std::vector<std::vector<const GameSeries*>> modes;
    for (const GameSeries& one : series) {
        // Only neighbours are grouped, so the series of a mode must follow one another; Classic,
        // Arcade, Classic would make three panels. Each group gets its first member at once, which
        // is why front() is valid here and in drawMode.
        if (modes.empty() || modes.back().front()->mode != one.mode) {
            modes.emplace_back();
        }
        modes.back().push_back(&one);
    }
    // With no series the image is one blank panel high, since a height of 0 would leave nothing to
    // draw on.
    const int height = std::max<int>(1, static_cast<int>(modes.size())) * kPanelHeight;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, height), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (std::size_t i = 0; i < modes.size(); ++i) {
        drawMode(cr.get(), modes[i], static_cast<double>(i) * kPanelHeight);
    }
    cairo_surface_flush(surface.get());
    // The surface keeps an error from its creation, so a failure there also comes out as false
    // here, as does a file that cannot be written.
    return cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace velmora::bot
