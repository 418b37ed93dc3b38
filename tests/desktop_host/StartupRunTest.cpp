/*
 * Starts the real executable as a child process and judges it from outside, by its exit status,
 * its captured output and the screenshots it writes. Each run is a fresh process on the fixture's
 * data directory and overwrites log.txt, so log() tells of the latest run only and has to be read
 * before the next one.
 */
#include "HostTestSupport.h"
#include "engine/draw/ImageCodec.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace velmora::desktop::test {
namespace {

// Mesa's EGL driver keeps allocations until exit, which the leak checker of a sanitizer build would
// report as the program's own; the in-process suites check our code for leaks.
const std::string kChildEnvironment = "ASAN_OPTIONS=detect_leaks=0 env -u DISPLAY -u WAYLAND_DISPLAY ";

class StartupRunTest : public ::testing::Test {
protected:
    int run(const std::string& arguments) {
        const std::string command = kChildEnvironment + VELMORA_EXECUTABLE + " --data-dir " +
                                    (dir.path() / "data").string() + " " + arguments + " > " +
                                    (dir.path() / "log.txt").string() + " 2>&1";
        const int raw = std::system(command.c_str());
        // -1 matches no status the tests expect, so a shell that could not be started or was
        // killed counts as a failure.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string log() const {
        std::ifstream in(dir.path() / "log.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    engine::Image screenshotAfter(int frames) {
        const std::filesystem::path shot = dir.path() / ("shot" + std::to_string(frames) + ".png");
        // An ASSERT would not compile in a function that returns a value, so a failed run still
        // goes on to the decoding; the caller checks the width before it reads pixels.
        EXPECT_EQ(run("--offscreen --window 360x640 --frames " + std::to_string(frames) + " --screenshot " +
                      shot.string()),
                  0)
            << log();
        return engine::decodeImageFile(shot.string());
    }

    TempDir dir;
};

// The upper bound on blue keeps white out, which would pass the red and green tests.
bool isBarColour(engine::Color4B c) {
    return c.r > 200 && c.g > 80 && c.b < 200;
}

TEST_F(StartupRunTest, ShowsTheFullLoadingBarThenTheNextScene) {
    // The bar's row on a 360 x 640 window: design height 0.46 * 1280 is 346 pixels from the top.
    const engine::Image loading = screenshotAfter(30);
    ASSERT_EQ(loading.width, 360);
    for (int x : {60, 180, 300}) {
        EXPECT_TRUE(isBarColour(loading.pixelAt(x, 346))) << x;
    }
    const engine::Image next = screenshotAfter(90);
    ASSERT_EQ(next.width, 360);
    // Both ends must look like the bar to count, as a single pixel of the next scene may happen to
    // have such a colour.
    EXPECT_FALSE(isBarColour(next.pixelAt(60, 346)) && isBarColour(next.pixelAt(300, 346)));
}

TEST_F(StartupRunTest, AdOptionsAreCheckedOnTheCommandLine) {
    EXPECT_EQ(run("--ads sometimes"), 2);
    EXPECT_NE(log().find("--ads wants 'always' or 'never', not 'sometimes'"), std::string::npos) << log();
    EXPECT_EQ(run("--rewarded close"), 2);
    EXPECT_NE(log().find("--rewarded only makes sense with --offscreen"), std::string::npos) << log();
    EXPECT_EQ(run("--offscreen --rewarded maybe"), 2);
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(log().find("--ads always|never"), std::string::npos);
    EXPECT_EQ(run("--offscreen --frames 2 --ads never --rewarded close"), 0) << log();
}

} // namespace
} // namespace velmora::desktop::test
