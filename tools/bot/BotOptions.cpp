/*
 * Turns the command line into a BotOptions, or into a sentence about the first thing wrong with
 * it. parseBotOptions walks the words from left to right, sets the two switches itself and hands
 * each other option with the word after it to apply, which passes the two lists on to applyList.
 * Both helpers answer with an empty string for success and a message for failure, and the first
 * message ends the parse. Values go straight into the one options object, so when an option is
 * given twice the later value stands.
 */
#include "BotOptions.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace velmora::bot {

namespace {

// The whole text has to be the number: "12x" stops at the x and fails, and so do an empty text, a
// leading space or plus sign, and a number too big for the type. An unsigned type takes no minus
// sign either. A number outside low to high is still written to value, so a caller must drop the
// options on false.
template <typename Integer>
bool parseInteger(const std::string& text, Integer low, Integer high, Integer& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= low && value <= high;
}

// Empty items are kept for the caller to judge: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty item.
std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // "Up to and including the size" lets a trailing comma yield its empty last item. For "a,b"
    // start goes 0, 2, 4 and the loop ends, as 4 is past the size of 3.
    while (start <= text.size()) {
        // Without another comma find gives npos, which min turns into the end of the text.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

const std::vector<desktop::StartMode> kAllModes = {desktop::StartMode::Classic, desktop::StartMode::Arcade,
                                                   desktop::StartMode::Bomb};
const std::vector<Strategy> kAllStrategies = {Strategy::FirstFit, Strategy::Greedy, Strategy::LookAhead};

// "all" replaces what the items before it gathered, and items after it are added. Repeats are
// kept: "bomb,bomb" lists the mode twice. Any name but --modes is taken as --strategies.
std::string applyList(BotOptions& options, const std::string& name, const std::string& value) {
    if (name == "--modes") {
        // Drops the default of all modes, so that the list replaces it and does not add to it.
        options.modes.clear();
        for (const std::string& item : commaList(value)) {
            if (item == "all") {
                options.modes = kAllModes;
            } else if (auto mode = desktop::startModeNamed(item)) {
                options.modes.push_back(*mode);
            } else {
                return "unknown mode '" + item + "'";
            }
        }
        return {};
    }
    options.strategies.clear();
    for (const std::string& item : commaList(value)) {
        if (item == "all") {
            options.strategies = kAllStrategies;
        } else if (auto strategy = strategyNamed(item)) {
            options.strategies.push_back(*strategy);
        } else {
            return "unknown strategy '" + item + "'";
        }
    }
    return {};
}

// Counts on the caller to pass only names from its withValue list, because whatever no branch here
// claims is taken as a file option.
std::string apply(BotOptions& options, const std::string& name, const std::string& value) {
    if (name == "--modes" || name == "--strategies") {
        return applyList(options, name, value);
    }
    if (name == "--games") {
        return parseInteger(value, 1, 10000000, options.games) ? "" : "--games wants a whole number from 1";
    }
    if (name == "--jobs") {
        return parseInteger(value, 1, 256, options.jobs) ? "" : "--jobs wants a whole number from 1 to 256";
    }
    if (name == "--seed") {
        return parseInteger(value, 0u, std::numeric_limits<std::uint32_t>::max(), options.seed)
                   ? ""
                   : "--seed wants a whole number from 0 to 4294967295";
    }
    if (name == "--max-frames") {
        // The type is spelled out because the limits are plain int literals, and deduction would
        // find two different types.
        return parseInteger<std::uint64_t>(value, 60, 100000000, options.maxFrames)
                   ? ""
                   : "--max-frames wants 60 or more";
    }
    if (name == "--videos") {
        if (value != "watch" && value != "close") {
            return "--videos wants 'watch' or 'close'";
        }
        options.watchVideos = value == "watch";
        return {};
    }
    // Left over are --report, --plot and --records. An empty word is refused even for --records,
    // where an empty path in the options means that no records are kept.
    if (value.empty()) {
        return name + " needs a file name";
    }
    (name == "--report" ? options.report : name == "--plot" ? options.plot : options.records) = value;
    return {};
}

} // namespace

std::variant<BotOptions, std::string> parseBotOptions(const std::vector<std::string>& args) {
    BotOptions options;
    options.modes = kAllModes;
    options.strategies = kAllStrategies;
    // Keep this list in step with apply: a name added here without a branch there would end up as
    // the records path.
    static const std::vector<std::string> withValue = {"--modes", "--strategies", "--games",  "--jobs",
                                                       "--seed",  "--max-frames", "--videos", "--report",
                                                       "--plot",  "--records"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--soak" || arg == "--help") {
            (arg == "--soak" ? options.soak : options.help) = true;
            continue;
        }
        if (std::find(withValue.begin(), withValue.end(), arg) == withValue.end()) {
            return "unknown option '" + arg + "'";
        }
        if (i + 1 >= args.size()) {
            return arg + " needs a value";
        }
        // The next word is taken as the value whatever it looks like, so "--report --soak" names a
        // file "--soak" and switches nothing on.
        if (std::string why = apply(options, arg, args[++i]); !why.empty()) {
            return why;
        }
    }
    return options;
}

// The defaults in this text are written by hand and have to follow the initial values in
// BotOptions and the lists set in parseBotOptions.
std::string botUsage() {
    return "Usage: velmora-bot [OPTION]...\n"
           "Plays whole games of Velmora headless, by touches on the real scenes, and reports on them.\n\n"
           "  --modes LIST        classic,arcade,bomb or all (default: all)\n"
           "  --strategies LIST   first-fit,greedy,look-ahead or all (default: all)\n"
           "  --games N           games per mode and strategy (default 100); with --soak, in all\n"
           "  --seed N            game i of every mode and strategy is seeded with N + i (default 1)\n"
           "  --videos watch|close  how the bot answers rewarded videos (default: watch)\n"
           "  --jobs N            games played side by side in N processes (default 1)\n"
           "  --max-frames N      a game is cut after N frames of 1/60 s (default 200000)\n"
           "  --report FILE       the JSON report (default bot-report.json)\n"
           "  --plot FILE         the PNG of the score distributions (default bot-scores.png)\n"
           "  --records DIR       keep every game's record there, for velmora --replay\n"
           "  --soak              random touches, drags, back keys, background and host answers between\n"
           "                      the moves; fails on a crash, a pool that does not add up or grows,\n"
           "                      or live nodes left over after a game\n"
           "  --help              show this help\n";
}

} // namespace velmora::bot
