#include "ChildPeakMemory.h"
#include "engine/draw/ImageCodec.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace velmora::desktop {
namespace {

// Mesa's EGL driver keeps allocations until exit, which the leak checker of a sanitizer build would
// report as the program's own; the in-process suites check our code for leaks.
const std::string kChildEnvironment = "ASAN_OPTIONS=detect_leaks=0 ";
// A sanitizer build also holds freed memory back on purpose (to catch its use), which would look like
// growth; measured runs reuse it at once.
const std::string kMeasuredChildEnvironment =
    "ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0:malloc_context_size=0 ";

class OffscreenRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("velmora-offscreen-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A `measured` run takes the shell's place, so that what is measured of the shell is the game.
    std::string command(const std::string& arguments, bool measured = false) const {
        // With no display variables; `timeout` ends a run that would wait for a window nobody sees
        // (124) or misses its way out.
        return (measured ? kMeasuredChildEnvironment + "exec " : kChildEnvironment + "timeout 120 ") +
               "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(VELMORA_EXECUTABLE) +
               " --data-dir " + (dir / "data").string() + " " + arguments + " > " +
               (dir / "log.txt").string() + " 2>&1";
    }

    int run(const std::string& arguments) {
        const int raw = std::system(command(arguments).c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // The peak resident size of the run in kB, or -1 when it did not end well.
    long peakKilobytesOf(const std::string& arguments) {
        const std::string line = command(arguments, true);
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return peakKilobytesOfChild(child);
    }

    std::filesystem::path dir;
};

TEST_F(OffscreenRunTest, RunsFramesWithoutADisplayAndWritesTheLastOne) {
    const std::filesystem::path shot = dir / "shot.png";
    // The home scene comes on after the loading scene: one frame for the atlases, then one second.
    ASSERT_EQ(run("--offscreen --frames 90 --window 360x640 --screenshot " + shot.string()), 0);

    const engine::Image image = engine::decodeImageFile(shot.string());
    ASSERT_EQ(image.width, 360);
    ASSERT_EQ(image.height, 640);
    // The Classic button is golden below its caption: pixel (100, 305) from the top.
    const engine::Color4B gold = image.pixelAt(100, 305);
    EXPECT_GT(gold.r, gold.g);
    EXPECT_GT(gold.g, gold.b);
    EXPECT_EQ(gold.a, 255);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
    // Every asset the start loads is there: a quiet start warns of nothing.
    std::ifstream log(dir / "log.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("cannot"), std::string::npos) << text;
}

// A returning player, into a Classic game and back to the menu, then the back key and the exit
// form's confirm: the run ends there with status 0, long before its frames are up, with the game's
// save on disk.
TEST_F(OffscreenRunTest, ConfirmingTheExitFormEndsTheRunWithTheSaveKept) {
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.txt") << "velmora-settings\t1\nneedShowGuide\tb\tfalse\n";
    const std::filesystem::path script = dir / "input.txt";
    std::ofstream(script) << "90 tap 360 704\n150 back\n190 back\n220 tap 480 540\n";
    ASSERT_EQ(run("--offscreen --frames 1000000 --window 360x640 --input " + script.string()), 0);

    std::ifstream settings(dir / "data" / "settings.txt");
    const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("lastClassicSave\tb\ttrue\n"), std::string::npos) << text;
}

// Memory that grows frame after frame is a fault however fast the frames are: the peak of a long
// run must stay where a short one, past loading and the scene's start, already stands. The peak is
// reached while the atlases load, where the decoding threads make it vary by a few MB from run to
// run on a busy machine, so each length counts its lower peak of two runs.
TEST_F(OffscreenRunTest, MemoryStaysFlatOverThousandsOfFrames) {
    auto lowerPeak = [this](const std::string& arguments) {
        return std::min(peakKilobytesOf(arguments), peakKilobytesOf(arguments));
    };
    const long shortRun = lowerPeak("--offscreen --frames 300 --window 360x640");
    const long longRun = lowerPeak("--offscreen --frames 3000 --window 360x640");
    ASSERT_GT(shortRun, 0);
    ASSERT_GT(longRun, 0);
    EXPECT_LT(longRun - shortRun, 4 * 1024)
        << "peak " << shortRun << " kB after 300 frames, " << longRun << " kB after 3000";
}

TEST_F(OffscreenRunTest, WithoutADisplayAndWithoutOffscreenItSaysSoAndEnds) {
    EXPECT_EQ(run(""), 1);
    std::ifstream log(dir / "log.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("no display"), std::string::npos) << text;
    EXPECT_NE(text.find("--offscreen"), std::string::npos) << text;
    EXPECT_NE(text.find("xvfb-run"), std::string::npos) << text;
}

TEST_F(OffscreenRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    EXPECT_EQ(run("--offscreen --frames 1 --screenshot " + (dir / "missing" / "dir" / "shot.png").string()),
              1);
}

} // namespace
} // namespace velmora::desktop
