// The end of a game as a player meets it in the desktop program: the real executable, offscreen, its
// own simulated ads answering the rewarded videos as --rewarded says, and a script of touches from
// the losing move on.

#include "BoardStrings.h"
#include "HostTestSupport.h"
#include "core/PlaceBoard.h"
#include "core/TouchBoard.h"
#include "engine/platform/SettingsFileFormat.h"
#include "modes/ClassicScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace velmora::desktop::test {
namespace {

const std::string kChildEnvironment = "ASAN_OPTIONS=detect_leaks=0 env -u DISPLAY -u WAYLAND_DISPLAY ";

// A 360 x 640 window shows the 720 x 1280 design; script points are design units from the lower left.
constexpr engine::Vec2 kCentre{360, 640};
constexpr float kBoardRaise = 0.04f * 1280; // the board stands this far above the centre
// Frames of the script: the game and its tray have come on after loading; the revive form, due 3 s
// after the losing move, has scaled in. Later taps leave the game-over form's new-record animation
// time to show the buttons, and the fades time to end.
constexpr int kLosingMoveFrame = 150;
constexpr int kWatchFrame = 440;

engine::Vec2 boardCell(int row, int col) {
    return kCentre + engine::Vec2{0, kBoardRaise} + PlaceBoard::getPosByCoord(row, col);
}
// Where a finger lets go of a single block for it to land on the cell.
engine::Vec2 fingerOver(int row, int col) {
    return boardCell(row, col) - engine::Vec2{0, TouchBoard::getLift(1)};
}
engine::Vec2 firstSlot() {
    const ModeProfile& classic = ClassicScene::profile();
    return kCentre + engine::Vec2{0, kBoardRaise} + classic.trayOffset -
           engine::Vec2{classic.traySlotSize.width, 0};
}

std::string point(engine::Vec2 at) {
    return std::to_string(at.x) + " " + std::to_string(at.y);
}
std::string tap(int frame, engine::Vec2 at) {
    return std::to_string(frame) + " tap " + point(at) + "\n";
}
std::string drag(int frame, engine::Vec2 from, engine::Vec2 to) {
    return std::to_string(frame) + " drag " + point(from) + " " + point(to) + "\n";
}
std::string back(int frame) {
    return std::to_string(frame) + " back\n";
}
// From the home scene: the back key, then the exit form's confirm, which ends the run with status 0.
std::string leaveFromHome(int frame) {
    return back(frame) + tap(frame + 40, {480, 540});
}
const engine::Vec2 kReviveWatch = kCentre + engine::Vec2{0, -238};
const engine::Vec2 kSettlementClose = kCentre + engine::Vec2{256, 342};

class EndOfGameRunTest : public ::testing::Test {
protected:
    // A Classic game to resume, with the tutorial done, whose single block into (0, 0) loses it.
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "data");
        const engine::SettingsMap settings{
            {"needShowGuide", false},
            {"lastClassicSave", true},
            {"lastClassicScore", 100},
            {"lastClassicBoardInfo", std::string(testing::boardString(testing::isolatedHoles()))},
            {"lastClassicShapeInfo", std::string("0:1,1:2,-1:-1")},
        };
        std::ofstream(dir.path() / "data" / "settings.txt") << engine::encodeSettings(settings);
    }

    // Plays the script; a run that misses its way out is stopped and fails.
    int run(const std::string& arguments, const std::string& script) {
        std::ofstream(dir.path() / "input.txt") << script;
        const std::string command = kChildEnvironment + "timeout 120 " + VELMORA_EXECUTABLE + " --data-dir " +
                                    (dir.path() / "data").string() +
                                    " --mode classic --offscreen --window 360x640 --frames 3000 --input " +
                                    (dir.path() / "input.txt").string() + " " + arguments + " > " +
                                    (dir.path() / "log.txt").string() + " 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::vector<std::string> log() const { return readLines(dir.path() / "log.txt"); }
    std::vector<std::string> analytics() const { return readLines(dir.path() / "data" / "analytics.jsonl"); }
    engine::SettingsMap settings() const {
        std::ifstream in(dir.path() / "data" / "settings.txt");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return engine::decodeSettings(text).values;
    }
    // The lines of the log that show a dialog, "[Title] ...".
    std::vector<std::string> dialogs() const {
        std::vector<std::string> shown;
        for (const std::string& line : log()) {
            if (line.starts_with('[')) {
                shown.push_back(line.substr(0, line.find(']') + 1) + (line.find(" -> ") != std::string::npos
                                                                          ? line.substr(line.find(" -> "))
                                                                          : ""));
            }
        }
        return shown;
    }
    std::string logText() const {
        std::ostringstream text;
        for (const std::string& line : log()) {
            text << line << '\n';
        }
        return text.str();
    }

    TempDir dir;
};

// The video closed early gives the revive up: after the 1 s wait the game-over form comes with its
// interstitial, and its close button leads home, from where the player leaves.
TEST_F(EndOfGameRunTest, AVideoClosedEarlyLeadsToTheGameOverForm) {
    const std::string script = drag(kLosingMoveFrame, firstSlot(), fingerOver(0, 0)) +
                               tap(kWatchFrame, kReviveWatch) + tap(700, kSettlementClose) +
                               leaveFromHome(760);
    ASSERT_EQ(run("--rewarded close", script), 0) << logText();
    EXPECT_EQ(dialogs(), (std::vector<std::string>{"[Rewarded video] -> Close early", "[Advertisement]"}));
    EXPECT_EQ(analytics().size(), 2u) << "the revive form's show and watch";
    const engine::SettingsMap stored = settings();
    EXPECT_EQ(stored.at("lastClassicSave"), engine::SettingValue{false});
    EXPECT_EQ(stored.at("bestScoreNum"), engine::SettingValue{101});
}

// Without ads the game-over form comes at once, and no interstitial follows.
TEST_F(EndOfGameRunTest, WithoutAdsTheGameOverFormComesAtOnce) {
    const std::string script = drag(kLosingMoveFrame, firstSlot(), fingerOver(0, 0)) +
                               tap(500, kSettlementClose) + leaveFromHome(560);
    ASSERT_EQ(run("--ads never", script), 0) << logText();
    EXPECT_TRUE(dialogs().empty()) << logText();
    EXPECT_TRUE(analytics().empty());
    EXPECT_EQ(settings().at("lastClassicSave"), engine::SettingValue{false});
}

// The video watched to the end revives: three single blocks to play on. One of them completes row 0;
// the game then goes home saved, with its revive counted.
TEST_F(EndOfGameRunTest, AVideoWatchedToTheEndRevivesTheGame) {
    const std::string script = drag(kLosingMoveFrame, firstSlot(), fingerOver(0, 0)) +
                               tap(kWatchFrame, kReviveWatch) + drag(600, firstSlot(), fingerOver(0, 4)) +
                               back(660) + leaveFromHome(720);
    ASSERT_EQ(run("--rewarded watch", script), 0) << logText();
    EXPECT_EQ(dialogs(), (std::vector<std::string>{"[Rewarded video] -> Watch to the end"}));
    const engine::SettingsMap stored = settings();
    EXPECT_EQ(stored.at("lastClassicSave"), engine::SettingValue{true});
    EXPECT_EQ(stored.at("lastClassicReviveCount"), engine::SettingValue{1});
    EXPECT_EQ(stored.at("lastClassicScore"), engine::SettingValue{101 + 11});
    const std::string tray = std::get<std::string>(stored.at("lastClassicShapeInfo"));
    EXPECT_TRUE(tray.starts_with("-1:-1,0:")) << tray;
    EXPECT_EQ(std::count(tray.begin(), tray.end(), ','), 2);
}

} // namespace
} // namespace velmora::desktop::test
