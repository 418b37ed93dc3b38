/*
 * Has the bot play and record one whole game, then replays records in a separate run of the
 * program and judges it by exit status, output and settings file. The game is played once per
 * suite and shared, as its tests only read it; each test works on its own copy in its own
 * directory. The exit statuses tell the outcomes apart: 0 for a faithful replay, 1 for one that
 * ends differently, 2 for one refused before it starts.
 */
#include "GameRecord.h"
#include "GameRun.h"
#include "TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace velmora::bot {
namespace {

// Mesa's EGL driver keeps allocations until exit, which the leak checker of a sanitizer build would
// report as the program's own; the in-process suites check our code for leaks.
const std::string kChildEnvironment = "ASAN_OPTIONS=detect_leaks=0 env -u DISPLAY -u WAYLAND_DISPLAY ";

// Exit status and combined output of one replay. The status is -1 when the program did not exit by
// itself, for instance after a signal.
struct Replayed {
    int status = -1;
    std::string output;
};

Replayed replay(const std::filesystem::path& record, const std::filesystem::path& dataDir,
                const std::filesystem::path& log) {
    // The error stream is redirected after the output, so both land in the log and messages can be
    // looked for in one text.
    const std::string command = kChildEnvironment + VELMORA_EXECUTABLE + " --offscreen --replay " +
                                record.string() + " --data-dir " + dataDir.string() + " > " + log.string() +
                                " 2>&1";
    const int raw = std::system(command.c_str());
    // The raw value is a wait status, not an exit code: on Linux an exit with 2 arrives as 512,
    // and the macros turn it back into 2.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(log)};
}

class RecordReplayTest : public ::testing::Test {
protected:
    // A whole Classic game played by the bot, recorded as it went.
    static void SetUpTestSuite() {
        // Held by pointers because they are made when the suite starts and freed when it ends. The
        // derived suite of damaged records runs these same functions for itself and so gets a game
        // of its own.
        played_ = new TempDir;
        GameSetup setup;
        setup.mode = desktop::StartMode::Classic;
        setup.strategy = Strategy::Greedy;
        // A fixed seed makes the recorded game the same on each run.
        setup.seed = 2026;
        setup.dataDir = played_->path() / "played";
        result_ = new GameResult(playGame(setup));
    }
    static void TearDownTestSuite() {
        delete result_;
        delete played_;
    }

    std::string recordText() const { return readFile(result_->record); }

    static TempDir* played_;
    static GameResult* result_;
    // A directory of its own for each test, apart from the shared one that holds the recording.
    TempDir dir;
};

TempDir* RecordReplayTest::played_ = nullptr;
GameResult* RecordReplayTest::result_ = nullptr;

TEST_F(RecordReplayTest, AReplayEndsInTheRecordedStateWithTheSameSettingsFile) {
    ASSERT_EQ(result_->status, 0);
    // Guards the premise: the recording has to be a game played to its loss, with more than ten
    // moves, or a matching replay would prove little.
    ASSERT_TRUE(result_->figures.lost);
    ASSERT_GT(result_->figures.moves, 10);

    const Replayed replayed = replay(result_->record, dir / "replayed", dir / "log.txt");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const auto record = std::get<desktop::GameRecord>(desktop::readRecord(recordText()));
    ASSERT_TRUE(record.finalState.has_value());
    EXPECT_EQ(record.finalState->score, result_->figures.score);
    // Score, board and tray are looked for as one piece of text, so all three must match the
    // record's final state together.
    EXPECT_NE(replayed.output.find("score " + std::to_string(result_->figures.score) + ", board " +
                                   record.finalState->board + ", tray " + record.finalState->tray),
              std::string::npos)
        << replayed.output;
    const std::string recorded = readFile(result_->record.parent_path() / "settings.txt");
    // Without this, two files that both came out empty would pass as equal.
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(readFile(dir / "replayed" / "settings.txt"), recorded);
}

TEST_F(RecordReplayTest, ARecordThatDoesNotEndAsItSaysFailsTheReplay) {
    // The last move is taken out, and the check made to fit the new text.
    std::string text = recordText();
    // Looks back from the last press for the start of its line. Adding 1 steps over the line
    // break, which stays with the line before.
    const std::size_t down = text.rfind("\ntouch ", text.rfind(" down ")) + 1;
    // One past the line break that ends the last release, so the erase below takes out whole
    // lines, from the press through to the release.
    const std::size_t afterUp = text.find('\n', text.rfind(" up ")) + 1;
    text.erase(down, afterUp - down);
    // The old check line goes before the new value is computed, since the check covers the text in
    // front of it and not itself.
    text.erase(text.rfind("check "));
    char check[32];
    // "check " is 6 characters, the number is padded to 16 and a line break follows; with the
    // terminator that makes 24, which fits the 32 of the buffer.
    std::snprintf(check, sizeof check, "check %016llx\n",
                  static_cast<unsigned long long>(desktop::fnv1a(text)));
    text += check;
    writeFile(dir / "changed.record", text);

    const Replayed replayed = replay(dir / "changed.record", dir / "replayed", dir / "log.txt");
    // The changed record is well formed and passes its check, so it is played to the end and only
    // the outcome gives it away: status 1, not 2.
    EXPECT_EQ(replayed.status, 1) << replayed.output;
    EXPECT_NE(replayed.output.find("otherwise than recorded"), std::string::npos) << replayed.output;
}

// One way to spoil a good record and the words the refusal must contain. The change is a plain
// function pointer, which the lambdas below can become because they capture nothing.
struct Damage {
    const char* name;
    std::string (*apply)(const std::string&);
    const char* message;
};

class DamagedRecordTest : public RecordReplayTest, public ::testing::WithParamInterface<Damage> {};

// Refused before anything is played: no settings file is written, the game never starts.
TEST_P(DamagedRecordTest, IsRefusedWithStatusTwoBeforeAnythingIsPlayed) {
    writeFile(dir / "damaged.record", GetParam().apply(recordText()));
    const Replayed replayed = replay(dir / "damaged.record", dir / "replayed", dir / "log.txt");
    EXPECT_EQ(replayed.status, 2) << replayed.output;
    EXPECT_NE(replayed.output.find(GetParam().message), std::string::npos) << replayed.output;
    // The word is also the name of the data directory, so the refusal must neither report a
    // finished replay nor print that path.
    EXPECT_EQ(replayed.output.find("replayed"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "replayed" / "settings.txt"));
}

// The two cuts differ in where they fall: one at half the length, the other just after the last
// line break before it, so that only whole lines remain and the missing end must be noticed. The
// garbage gives its length outright because it contains zero bytes, at which a plain string would
// stop. The last function names each case in the test report.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecordTest,
    ::testing::Values(
        Damage{"CutShort", [](const std::string& text) { return text.substr(0, text.size() / 2); },
               "cut short"},
        Damage{"CutAtALineEnd",
               [](const std::string& text) { return text.substr(0, text.rfind('\n', text.size() / 2) + 1); },
               "cut short"},
        Damage{"WrongVersion",
               [](const std::string& text) { return "velmora-record 2" + text.substr(text.find('\n')); },
               "version 2 cannot be played"},
        Damage{"OneByteChanged",
               [](const std::string& text) {
                   std::string changed = text;
                   // The first character after "touch " has its lowest bit flipped, turning a 4
                   // into a 5 for example. The text can still look well formed, so it is the check
                   // that must catch it.
                   changed[changed.find("touch ") + 6] ^= 1;
                   return changed;
               },
               "damaged"},
        Damage{"Garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0garbage", 18); },
               "not a Velmora record"},
        Damage{"Empty", [](const std::string&) { return std::string(); }, "not a Velmora record"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(RecordReplayTest, AReplayDoesNotOverwriteASettingsFileItFinds) {
    // The directory has to exist before a file can be put into it; a replay would otherwise find
    // nothing there to protect.
    std::filesystem::create_directories(dir / "replayed");
    writeFile(dir / "replayed" / "settings.txt", "mine\n");
    const Replayed replayed = replay(result_->record, dir / "replayed", dir / "log.txt");
    EXPECT_EQ(replayed.status, 2) << replayed.output;
    EXPECT_EQ(readFile(dir / "replayed" / "settings.txt"), "mine\n");
}

} // namespace
} // namespace velmora::bot
