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

    // With no display variables; `timeout` ends a run that would wait for a window nobody sees (124).
    int run(const std::string& arguments) {
        const std::string command =
            kChildEnvironment + "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 120 " +
            std::string(VELMORA_EXECUTABLE) + " --data-dir " + (dir / "data").string() + " " + arguments +
            " > " + (dir / "log.txt").string() + " 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::filesystem::path dir;
};

TEST_F(OffscreenRunTest, RunsFramesWithoutADisplayAndWritesTheLastOne) {
    const std::filesystem::path shot = dir / "shot.png";
    // The Classic scene comes on after the loading scene: one frame for the atlases, then one second.
    ASSERT_EQ(run("--offscreen --frames 90 --window 360x640 --screenshot " + shot.string()), 0);

    const engine::Image image = engine::decodeImageFile(shot.string());
    ASSERT_EQ(image.width, 360);
    ASSERT_EQ(image.height, 640);
    // Its bottom-left ornament holds a ruby: pixel (20, 620) from the top.
    const engine::Color4B gem = image.pixelAt(20, 620);
    EXPECT_GT(gem.r, gem.g);
    EXPECT_GT(gem.r, gem.b);
    EXPECT_EQ(gem.a, 255);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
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
