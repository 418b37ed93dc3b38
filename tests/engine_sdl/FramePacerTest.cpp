#include "engine/window/FramePacer.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;

constexpr double kInterval = 1.0 / 60.0;

Clock::time_point at(double seconds) {
    return Clock::time_point{} +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double seconds(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

TEST(FramePacerTest, FastFramesWaitForAFixedGridWithoutDrift) {
    FramePacer pacer(kInterval);
    double now = 10.0;
    EXPECT_DOUBLE_EQ(pacer.beginFrame(at(now)), kInterval); // the first frame counts as one interval
    for (int frame = 1; frame <= 600; ++frame) {
        const double next = seconds(pacer.nextFrameAt(at(now + 0.004)));
        ASSERT_NEAR(next, 10.0 + frame * kInterval, 1e-6) << "frame " << frame;
        now = next + 0.0003; // waking a little late must not push the grid
        ASSERT_NEAR(pacer.beginFrame(at(now)), kInterval, 0.0004);
    }
}

TEST(FramePacerTest, ASlowFrameStartsANewGridAndItsTimeIsCapped) {
    FramePacer pacer(kInterval);
    pacer.beginFrame(at(1.0));
    EXPECT_NEAR(seconds(pacer.nextFrameAt(at(1.5))), 1.5, 1e-9); // half a second late: go at once
    EXPECT_DOUBLE_EQ(pacer.beginFrame(at(1.5)), FramePacer::kMaxFrameTime);
    EXPECT_NEAR(seconds(pacer.nextFrameAt(at(1.501))), 1.5 + kInterval, 1e-6);
}

TEST(FramePacerTest, ALittleLateKeepsTheGrid) {
    FramePacer pacer(kInterval);
    pacer.beginFrame(at(0.0));
    // The frame overran its slot by less than one interval: the next deadline stays on the grid.
    EXPECT_NEAR(seconds(pacer.nextFrameAt(at(0.020))), kInterval, 1e-6);
    pacer.beginFrame(at(0.020));
    EXPECT_NEAR(seconds(pacer.nextFrameAt(at(0.021))), 2 * kInterval, 1e-6);
}

TEST(FramePacerTest, ResetMeasuresTheNextFrameAsOneInterval) {
    FramePacer pacer(kInterval);
    pacer.beginFrame(at(0.0));
    pacer.nextFrameAt(at(0.001));
    pacer.reset(); // e.g. back from the background after a minute
    EXPECT_DOUBLE_EQ(pacer.beginFrame(at(60.0)), kInterval);
    EXPECT_NEAR(seconds(pacer.nextFrameAt(at(60.001))), 60.0 + kInterval, 1e-6);
}

TEST(FramePacerTest, NonsenseIntervalsAreKeptInARange) {
    FramePacer pacer(0.0);
    EXPECT_GT(pacer.interval(), 0.0);
    pacer.setInterval(-5.0);
    EXPECT_GT(pacer.interval(), 0.0);
    pacer.setInterval(std::nan(""));
    EXPECT_GT(pacer.interval(), 0.0);
    pacer.setInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(pacer.interval(), 1.0 / 30.0);
}

} // namespace
} // namespace engine
