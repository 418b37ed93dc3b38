/*
 * Turns command-line arguments into DesktopOptions, or into the message for the first error met. A
 * single table drives both parsing and the help text: parseCommandLine looks each name up, works
 * out its value and lets the entry's handler check and store it. Rules that involve several
 * options wait until all arguments have been read, so the order in which options are given does
 * not matter to them. The names given are collected along the way, because the stored options
 * alone cannot tell a default from an explicit choice.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace velmora::desktop {

namespace {

// An option handler checks and stores its value; it answers an error message or nothing.
using Apply = std::function<std::optional<std::string>(DesktopOptions&, std::string_view value)>;

// One row of the option table. An empty valueName does more than shape the help: it makes the
// parser refuse an inline value and leave the next argument alone.
struct OptionEntry {
    std::string_view name;
    std::string_view valueName; // empty for a flag
    std::string_view help;
    Apply apply;
};

// Accepts text only if the whole of it is a decimal number within low and high, both inclusive.
// from_chars skips no spaces and takes no plus sign, so " 5" and "+5" are refused.
template <typename Integer>
std::optional<Integer> parseInteger(std::string_view text, Integer low, Integer high) {
    Integer value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The order matters: value is meaningful only once the conversion has succeeded. For "12a" the
    // conversion succeeds with 12 but stops at the 'a', short of end, so the text is refused. A
    // number too large for the type is reported through error.
    if (text.empty() || error != std::errc() || stop != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first 'x': "450x800" gives "450" and "800". In "450x800x2" the second half is
// "800x2", which parseInteger refuses, and "450x" leaves an empty height, refused as well.
std::optional<WindowSize> parseWindowSize(std::string_view text) {
    constexpr int kSmallest = 64;
    constexpr int kLargest = 16384;
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    auto width = parseInteger(text.substr(0, cross), kSmallest, kLargest);
    auto height = parseInteger(text.substr(cross + 1), kSmallest, kLargest);
    if (!width || !height) {
        return std::nullopt;
    }
    return WindowSize{*width, *height};
}

std::optional<StartMode> parseStartMode(std::string_view text) {
    return startModeNamed(text);
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The table is built on the first call and lives until the program ends, so pointers to its
// entries and views of their names stay valid. Its order is the order of the help text. A new
// option needs a row here, and also a place in checkCombination if it conflicts with others.
const std::vector<OptionEntry>& optionTable() {
    static const std::vector<OptionEntry> table = {
        {"--data-dir", "DIR", "where the settings file lives (default: $XDG_DATA_HOME/velmora)",
         [](DesktopOptions& options, std::string_view value) -> std::optional<std::string> {
             // An empty value can arrive through "--data-dir=". Refusing it keeps an empty path
             // free to mean that no directory was chosen, as parseCommandLine uses it for a
             // replay.
             if (value.empty()) {
                 return "--data-dir needs a directory";
             }
             options.dataDir = std::filesystem::path(value);
             return std::nullopt;
         }},
        {"--window", "WxH", "window size in pixels, e.g. 450x800 (the default)",
         [](DesktopOptions& options, std::string_view value) -> std::optional<std::string> {
             auto size = parseWindowSize(value);
             if (!size) {
                 return "--window wants WIDTHxHEIGHT (64 to 16384 each), not " + quoted(value);
             }
             options.window = *size;
             return std::nullopt;
         }},
        {"--offscreen", "", "draw without a display (EGL surfaceless), no window",
         [](DesktopOptions& options, std::string_view) -> std::optional<std::string> {
             options.offscreen = true;
             return std::nullopt;
         }},
        {"--frames", "N", "with --offscreen: frames of 1/60 s to run (default 60)",
         [](DesktopOptions& options, std::string_view value) -> std::optional<std::string> {
             auto frames = parseInteger(value, 1, 1000000);
             if (!frames) {
                 return "--frames wants a whole number from 1 to 1000000, not " + quoted(value);
             }
             options.frames = *frames;
             return std::nullopt;
         }},
        {"--screenshot", "FILE", "with --offscreen: write the last frame to FILE as PNG",
         [](DesktopOptions& options, std::string_view value) -> std::optional<std::string> {
             if (value.empty()) {
                 return "--screenshot needs a file name";
             }
             options.screenshot = std::filesystem::path(value);
             return std::nullopt;
         }},
        {"--input", "FILE",
         "with --offscreen: input to play, 'FRAME tap X Y' / 'FRAME drag X1 Y1 X2 Y2' / 'FRAME back' a line",
         [](DesktopOptions& options, std::string_view value) -> std::optional<std::string> {
             if (value.empty()) {
                 return "--input needs a file name";
             }
             options.inputScript = std::filesystem::path(value);
             return std::nullopt;
         }},
        {"--seed", "N", "seed the random generator with N instead of the time",
         [](DesktopOptions& options, std::string_view value) -> std::optional<std::string> {
             // The type is named explicitly because the literal 0 is an int and would clash with
             // the unsigned maximum in deduction. A minus sign is refused for an unsigned type, so
             // "-1" does not wrap around.
             auto seed = parseInteger<std::uint32_t>(value, 0, std::numeric_limits<std::uint32_t>::max());
             if (!seed) {
                 return "--seed wants a whole number from 0 to 4294967295, not " + quoted(value);
             }
             options.seed = *seed;
             return std::nullopt;
         }},
        {"--mode", "classic|arcade|bomb", "start a game of this mode, past the home scene",
         [](DesktopOptions& options, std::string_view value) -> std::optional<std::string> {
             const auto mode = parseStartMode(value);
             if (!mode) {
                 return "--mode wants 'classic', 'arcade' or 'bomb', not " + quoted(value);
             }
             options.mode = *mode;
             return std::nullopt;
         }},
        {"--ads", "always|never", "whether the simulated ads are ready (default: always)",
         [](DesktopOptions& options, std::string_view value) -> std::optional<std::string> {
             if (value != "always" && value != "never") {
                 return "--ads wants 'always' or 'never', not " + quoted(value);
             }
             // The check above leaves just two possible words, so whatever is not "always" must be
             // "never" here.
             options.ads = value == "always" ? AdAvailability::Always : AdAvailability::Never;
             return std::nullopt;
         }},
        {"--rewarded", "watch|close",
         "with --offscreen: rewarded videos are watched to the end (default) or closed early",
         [](DesktopOptions& options, std::string_view value) -> std::optional<std::string> {
             if (value != "watch" && value != "close") {
                 return "--rewarded wants 'watch' or 'close', not " + quoted(value);
             }
             options.watchRewardedVideos = value == "watch";
             return std::nullopt;
         }},
        {"--record", "FILE", "write a record of the game to FILE when it ends, for --replay",
         [](DesktopOptions& options, std::string_view value) -> std::optional<std::string> {
             // checkCombination takes a non-empty path as the sign that recording was asked for,
             // so an empty name must not get through. The same holds for --replay.
             if (value.empty()) {
                 return "--record needs a file name";
             }
             options.record = std::filesystem::path(value);
             return std::nullopt;
         }},
        {"--replay", "FILE",
         "play the game recorded in FILE (in a fresh data directory unless --data-dir names an empty one)",
         [](DesktopOptions& options, std::string_view value) -> std::optional<std::string> {
             if (value.empty()) {
                 return "--replay needs a file name";
             }
             options.replay = std::filesystem::path(value);
             return std::nullopt;
         }},
        {"--startup-time", "", "write when the first frame after loading was shown, then quit",
         [](DesktopOptions& options, std::string_view) -> std::optional<std::string> {
             options.reportStartup = true;
             return std::nullopt;
         }},
        {"--help", "", "show this help and exit",
         [](DesktopOptions& options, std::string_view) -> std::optional<std::string> {
             options.help = true;
             return std::nullopt;
         }},
    };
    return table;
}

// Names must match in full; abbreviations are not tried. The result is null for an unknown name
// and otherwise points into the static table.
const OptionEntry* findOption(std::string_view name) {
    const auto& table = optionTable();
    auto found = std::find_if(table.begin(), table.end(),
                              [name](const OptionEntry& entry) { return entry.name == name; });
    return found == table.end() ? nullptr : &*found;
}

// Returns the first conflict found, or nothing. It looks at the names given rather than at the
// values, since "--frames 60" stores the same number as the default yet still has to be refused
// without --offscreen.
std::optional<std::string> checkCombination(const DesktopOptions& options,
                                            std::span<const std::string_view> given) {
    auto wasGiven = [given](std::string_view name) {
        return std::find(given.begin(), given.end(), name) != given.end();
    };
    if (!options.offscreen) {
        for (std::string_view name : {"--frames", "--screenshot", "--input", "--rewarded"}) {
            // The names are tried in the order of this list, so with several misplaced options the
            // message names the first one listed, not the first one typed.
            if (wasGiven(name)) {
                return std::string(name) + " only makes sense with --offscreen";
            }
        }
    }
    if (!options.record.empty() && wasGiven("--input")) {
        // Scripted taps go to the director straight, past the door a record is made at.
        return std::string("--input cannot be recorded");
    }
    if (!options.replay.empty()) {
        // The record fixes everything that decides the game.
        for (std::string_view name :
             {"--record", "--seed", "--mode", "--ads", "--window", "--frames", "--rewarded", "--input"}) {
            // --offscreen, --screenshot and --data-dir are absent from the list, so a replay can
            // still run without a window, save its last frame and use a chosen directory.
            if (wasGiven(name)) {
                return std::string(name) + " cannot be used with --replay: the record decides it";
            }
        }
    }
    return std::nullopt;
}

} // namespace

// Parsing stops at the first bad argument. When an option is repeated, each handler overwrites
// what was stored before, so the last value wins. --help merely sets a flag, and a later mistake
// is still reported as an error.
std::variant<DesktopOptions, CommandLineError> parseCommandLine(std::span<const std::string_view> args) {
    DesktopOptions options;
    options.dataDir = defaultDataDir();
    std::vector<std::string_view> given;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // Only the first '=' separates name from value, so "--record=a=b" stores "a=b". Arguments
        // without the leading "--" are not split and appear whole in the error message.
        if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        const OptionEntry* entry = findOption(arg);
        if (!entry) {
            return CommandLineError{(arg.starts_with("-") ? "unknown option " : "unexpected argument ") +
                                    quoted(arg)};
        }
        std::string_view value;
        if (entry->valueName.empty()) {
            // Tests whether an inline value exists, not whether it has text, so even
            // "--offscreen=" is refused.
            if (inlineValue) {
                return CommandLineError{std::string(arg) + " takes no value"};
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Advancing i consumes the value, which keeps the loop from reading it as an option.
            // Whatever comes next is taken, even if it starts with "--".
            value = args[++i];
        } else {
            return CommandLineError{std::string(arg) + " needs a value (" + std::string(entry->valueName) +
                                    ")"};
        }
        if (auto error = entry->apply(options, value)) {
            return CommandLineError{*error};
        }
        // The table's own spelling is recorded, without any inline value, so that later
        // comparisons by name work for both ways of writing an option.
        given.push_back(entry->name);
    }
    if (auto error = checkCombination(options, given)) {
        return CommandLineError{*error};
    }
    // A replay must not start from the player's own saved data, so the default directory set at
    // the beginning is dropped unless one was named. This has to follow the loop, since --data-dir
    // may come after --replay.
    if (!options.replay.empty() && std::find(given.begin(), given.end(), "--data-dir") == given.end()) {
        options.dataDir.clear();
    }
    return options;
}

std::string usageText() {
    std::string text =
        "Usage: velmora [OPTION]...\nPlays Velmora in a window; the mouse is the finger, Escape is back.\n\n";
    for (const OptionEntry& entry : optionTable()) {
        std::string left = "  " + std::string(entry.name);
        if (!entry.valueName.empty()) {
            left += " " + std::string(entry.valueName);
        }
        // Pads the left column to 22 characters, or to two spaces past a longer entry. "
        // --offscreen" has 13 characters and grows to 22, while "  --mode classic|arcade|bomb" has
        // 28 and becomes 30, pushing its help text to the right.
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text += left + std::string(entry.help) + "\n";
    }
    return text;
}

} // namespace velmora::desktop
