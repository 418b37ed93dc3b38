#include "engine/draw/ImageCodec.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::desktop {
namespace {

// Mesa's EGL driver keeps allocations until exit, which the leak checker of a sanitizer build would
// report as the program's own; the in-process suites check our code for leaks.
const std::string kChildEnvironment = "ASAN_OPTIONS=detect_leaks=0 ";

class OffscreenRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("velmora-offscreen-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    int run(const std::string& arguments) {
        // A run that misses its way out is stopped rather than left to run all its frames.
        const std::string command = kChildEnvironment + "timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY " +
                                    std::string(VELMORA_EXECUTABLE) + " --data-dir " +
                                    (dir / "data").string() + " " + arguments + " > " +
                                    (dir / "log.txt").string() + " 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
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
}

// Into a Classic game and back to the menu, then the back key and the exit form's confirm: the run
// ends there with status 0, long before its frames are up, with the game's save on disk.
TEST_F(OffscreenRunTest, ConfirmingTheExitFormEndsTheRunWithTheSaveKept) {
    const std::filesystem::path script = dir / "input.txt";
    std::ofstream(script) << "90 tap 360 704\n150 back\n190 back\n220 tap 480 540\n";
    ASSERT_EQ(run("--offscreen --frames 1000000 --window 360x640 --input " + script.string()), 0);

    std::ifstream settings(dir / "data" / "settings.txt");
    const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("lastClassicSave\tb\ttrue\n"), std::string::npos) << text;
}

TEST_F(OffscreenRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    EXPECT_EQ(run("--offscreen --frames 1 --screenshot " + (dir / "missing" / "dir" / "shot.png").string()),
              1);
}

} // namespace
} // namespace velmora::desktop
