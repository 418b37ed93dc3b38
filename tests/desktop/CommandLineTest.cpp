/*
 * Checks how the program's arguments become options or an error message, mostly by calling the
 * parser in process. Two small helpers split the work: one returns whatever the parser gives, the
 * other insists on options. The tests of the default data directory change the process
 * environment, so they put it back before they end. The last test runs the built program to see
 * that its exit status and output follow the parser's verdict.
 */
#include "CommandLine.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace velmora::desktop {
namespace {

// The views point into the callers' string literals, which outlive the call.
std::variant<DesktopOptions, CommandLineError> parse(std::vector<std::string_view> args) {
    return parseCommandLine(args);
}

// For arguments that must be accepted. An error is reported as a failure with its message, and
// default options are returned so that the caller can carry on with its other checks.
DesktopOptions parsed(std::vector<std::string_view> args) {
    auto result = parse(std::move(args));
    if (auto* error = std::get_if<CommandLineError>(&result)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<DesktopOptions>(result);
}

TEST(CommandLineTest, DefaultsWithNoArguments) {
    // Set before parsing, because the default directory is worked out when no directory is given.
    // The program's own name is then appended to it.
    setenv("XDG_DATA_HOME", "/tmp/xdg-velmora", 1);
    const DesktopOptions options = parsed({});
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(options.dataDir, "/tmp/xdg-velmora/velmora");
    EXPECT_EQ(options.window, (WindowSize{450, 800}));
    EXPECT_FALSE(options.offscreen);
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_EQ(options.mode, std::nullopt);
    EXPECT_FALSE(options.help);
}

TEST(CommandLineTest, DataDirFallsBackToHomeWhenXdgIsUnsetOrRelative) {
    const char* home = std::getenv("HOME");
    // Copied into a string at once, since the pointer from getenv may not survive the setenv calls
    // below.
    const std::optional<std::string> oldHome = home ? std::optional<std::string>(home) : std::nullopt;
    setenv("HOME", "/home/player", 1);
    // A relative path must be ignored here, which gives the same result as the unset variable
    // tried next.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(defaultDataDir(), "/home/player/.local/share/velmora");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataDir(), "/home/player/.local/share/velmora");
    // A variable that was missing before is removed again, not left behind as an empty one.
    if (oldHome) {
        setenv("HOME", oldHome->c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

TEST(CommandLineTest, EveryOptionInBothSpellings) {
    // Mixes "--name value" with "--name=value" in one line, so a value taken from the wrong
    // argument would shift those that follow.
    const DesktopOptions options =
        parsed({"--data-dir", "/tmp/d", "--window=600x900", "--offscreen", "--frames", "120",
                "--screenshot=out.png", "--seed", "4294967295", "--mode", "arcade"});
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.window, (WindowSize{600, 900}));
    EXPECT_TRUE(options.offscreen);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.screenshot, "out.png");
    // The largest number that fits 32 bits. The bad arguments below include the next one,
    // 4294967296, so the two hold the limit from both sides.
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.mode, StartMode::Arcade);
    EXPECT_EQ(parsed({"--mode=classic"}).mode, StartMode::Classic);
    EXPECT_EQ(parsed({"--mode=bomb"}).mode, StartMode::Bomb);
    EXPECT_TRUE(parsed({"--help"}).help);
    EXPECT_EQ(parsed({"--record", "game.record"}).record, "game.record");
}

// A replay takes what decides the game from the record, and plays in a directory of its own unless
// it is given one.
TEST(CommandLineTest, AReplayTakesOnlyWhereAndHowToShowIt) {
    const DesktopOptions alone = parsed({"--replay", "game.record"});
    EXPECT_EQ(alone.replay, "game.record");
    // Empty means that no directory was given. The usual default must not appear here, or a replay
    // would run in the player's own data.
    EXPECT_TRUE(alone.dataDir.empty());
    EXPECT_EQ(parsed({"--replay", "game.record", "--offscreen", "--data-dir", "/tmp/d"}).dataDir, "/tmp/d");
}

TEST(CommandLineTest, BadArgumentsAreNamedInTheMessage) {
    struct Case {
        std::vector<std::string_view> args;
        std::string mentions;
    };
    // Each case pairs arguments with a fragment of the message, which must quote the offending
    // text back. The cases with a bad --frames value also pass --offscreen, so that the value is
    // at fault and not the missing option. 99999999999 is made of digits alone but too large for
    // 32 bits, and 12abc must not be read as 12.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--window"}, "--window needs a value"},
        {{"--window", "450"}, "not '450'"},
        {{"--window", "450x"}, "not '450x'"},
        {{"--window", "0x800"}, "not '0x800'"},
        {{"--window", "450x800x2"}, "not '450x800x2'"},
        {{"--window", "-450x800"}, "not '-450x800'"},
        {{"--offscreen", "--frames", "0"}, "not '0'"},
        {{"--offscreen", "--frames", "12abc"}, "not '12abc'"},
        {{"--offscreen", "--frames", "99999999999"}, "not '99999999999'"},
        {{"--seed", "-1"}, "not '-1'"},
        {{"--seed", "4294967296"}, "not '4294967296'"},
        {{"--seed="}, "not ''"},
        {{"--data-dir="}, "--data-dir needs a directory"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--mode", "Arcade"}, "--mode wants 'classic', 'arcade' or 'bomb', not 'Arcade'"},
        {{"--mode"}, "--mode needs a value"},
        {{"--frames", "10"}, "--frames only makes sense with --offscreen"},
        {{"--screenshot", "a.png"}, "--screenshot only makes sense with --offscreen"},
        {{"--record="}, "--record needs a file name"},
        {{"--replay", "r", "--seed", "3"}, "--seed cannot be used with --replay"},
        {{"--replay", "r", "--mode", "arcade"}, "--mode cannot be used with --replay"},
        {{"--replay", "r", "--record", "s"}, "--record cannot be used with --replay"},
        {{"--replay", "r", "--offscreen", "--frames", "9"}, "--frames cannot be used with --replay"},
        {{"--input", "taps.txt"}, "--input only makes sense with --offscreen"},
        {{"--offscreen", "--input="}, "--input needs a file name"},
    };
    for (const Case& c : cases) {
        auto result = parse(c.args);
        // Fatal, because the next line takes the error out of the result and would throw if the
        // arguments had been accepted.
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(result)) << c.mentions;
        EXPECT_NE(std::get<CommandLineError>(result).message.find(c.mentions), std::string::npos)
            << std::get<CommandLineError>(result).message;
    }
}

TEST(CommandLineTest, UsageListsEveryOption) {
    const std::string usage = usageText();
    // The names are searched for together with their value placeholders, so the text must also
    // show which options take a value.
    for (const char* name :
         {"--data-dir DIR", "--window WxH", "--offscreen", "--frames N", "--screenshot FILE", "--input FILE",
          "--seed N", "--mode classic|arcade|bomb", "--record FILE", "--replay FILE", "--help"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

struct ProgramRun {
    int status;
    std::string output;
};

// Runs the program through the shell and collects both of its output streams. A status of -1 means
// that it could not be started or did not exit by itself.
ProgramRun runExecutable(const std::string& arguments) {
    const std::string command = std::string(VELMORA_EXECUTABLE) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 256> buffer{};
    // A line longer than 255 characters arrives in pieces, which are simply joined. Reading to the
    // end first lets the program finish writing before the pipe is closed.
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe)) {
        output += buffer.data();
    }
    const int raw = pipe ? pclose(pipe) : -1;
    // If the pipe never opened, the raw value is -1, which does not count as a normal exit, so the
    // result is -1 as well.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output};
}

TEST(CommandLineTest, TheProgramExitsWithStatusTwoAndSaysWhy) {
    // One unknown option, one bad value and one option without its partner: each must be turned
    // down with the same status and a pointer to the help.
    for (const char* arguments : {"--bogus", "--window 12", "--frames 3"}) {
        const ProgramRun run = runExecutable(arguments);
        EXPECT_EQ(run.status, kUsageExitStatus) << arguments;
        EXPECT_NE(run.output.find("velmora: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--help"), std::string::npos) << run.output;
    }
    const ProgramRun help = runExecutable("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Usage: velmora"), std::string::npos) << help.output;
}

} // namespace
} // namespace velmora::desktop
