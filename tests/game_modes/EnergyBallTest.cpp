/*
 * Checks how the energy ball turns stars into charges, and how its fill, glow, counter, label and
 * sounds follow. Six stars make one charge and 100 points of fill. The star count changes at once,
 * while the shown fill climbs towards its target frame by frame, so the tests step the harness
 * before they judge what is visible. The ball belongs to a running Arcade scene, which has to be
 * started and settled first; the bar formula alone is tested without one.
 */
#include "ArcadeTest.h"
#include "shell/SimpleButton.h"

#include <cmath>

namespace velmora::testing {
namespace {

// The fields apply in the order they stand: set the count, collect, let the fill settle, spend,
// press. The expected values describe the ball after the last press.
struct BallCase {
    const char* name;
    int initial;  // initStarCount
    int collects; // stars arriving afterwards, one a frame
    bool spend;   // afterUsing once the fill has settled
    int taps;     // presses of the ball after that
    // Expected once everything has settled.
    int stars;
    bool canUse;
    bool glow;
    bool counter;
    const char* label;
    float bar;
    std::vector<int> posted; // MSG_ROTATE_ON / MSG_ROTATE_OFF, in order
};

class EnergyBallTest : public ArcadeTest, public ::testing::WithParamInterface<BallCase> {
protected:
    // Keeps the order of posting and skips other messages, so a press that does nothing leaves the
    // list empty.
    std::vector<int> rotatePosts() const {
        std::vector<int> types;
        for (const Posted& posted : game.bus->messages) {
            if (posted.type == MSG_ROTATE_ON || posted.type == MSG_ROTATE_OFF) {
                types.push_back(posted.type);
            }
        }
        return types;
    }
    bool glowShown() const { return ball().getEffectSprite()->isVisible(); }
};

// The fill climbs one point a frame; glow and counter follow the shown fill, so after a collect they
// come when the climb reaches the threshold, after initStarCount and afterUsing at once.
TEST_P(EnergyBallTest, StarsChargesGlowAndPresses) {
    const BallCase& c = GetParam();
    startAndSettle();
    ball().initStarCount(c.initial);
    EXPECT_EQ(ball().getShownPercent(), ball().getTargetPercent()) << "no climb after initStarCount";
    for (int i = 0; i < c.collects; ++i) {
        ball().onCollectStar();
        game.harness.step();
    }
    // Six stars need 100 frames of climbing and arrive within the first six, so 150 more frames
    // are enough for every case. The small allowance covers float rounding.
    for (int frame = 1; frame <= 150; ++frame) {
        const float before = ball().getShownPercent();
        game.harness.step();
        const float shown = ball().getShownPercent();
        EXPECT_LE(shown - before, 1.0f + 1e-4f) << frame;
        // The limits differ: the glow includes 100, the counter needs more. With exactly six stars
        // the ball glows and its label reads 1, but the counter stays hidden.
        EXPECT_EQ(glowShown(), shown >= 100) << frame;
        EXPECT_EQ(ball().getCountBg()->isVisible(), shown > 100) << frame;
    }
    if (c.spend) {
        // Spending takes six stars, or 100 points, and the shown fill jumps to the new target
        // instead of sinking.
        ball().afterUsing();
        EXPECT_FALSE(ball().isRotateMode());
        EXPECT_EQ(ball().getShownPercent(), ball().getTargetPercent());
    }
    // The first press of a charged ball switches rotation on and the second switches it off, with
    // no star spent. Below six stars a press posts neither message.
    for (int i = 0; i < c.taps; ++i) {
        tapBall();
    }
    EXPECT_EQ(ball().getStarCount(), c.stars);
    EXPECT_EQ(ball().canUse(), c.canUse);
    EXPECT_EQ(glowShown(), c.glow);
    EXPECT_EQ(ball().getCountBg()->isVisible(), c.counter);
    EXPECT_EQ(ball().getCountLabel()->getString(), c.label);
    EXPECT_NEAR(ball().getProgressBar()->getPercentage(), c.bar, 0.05f);
    EXPECT_EQ(rotatePosts(), c.posted);
}

const std::vector<int> kNone;

// The label is the number of full charges and the bar is the fill within the current one. Seven
// stars are 116.67 points, so the label is 1 and the bar 16.67. Twelve stars are exactly 200,
// which shows a full bar and not an empty one. Thirteen less six leaves seven, hence the same
// values as SevenStars.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyBallTest,
    ::testing::Values(BallCase{"FiveStars", 0, 5, false, 1, 5, false, false, false, "0", 83.33f, kNone},
                      BallCase{"SixStars", 0, 6, false, 0, 6, true, true, false, "1", 100, kNone},
                      BallCase{"SevenStars", 7, 0, false, 0, 7, true, true, true, "1", 16.67f, kNone},
                      BallCase{"TwelveStars", 12, 0, false, 0, 12, true, true, true, "2", 100, kNone},
                      BallCase{"TwelveThenSpent", 12, 0, true, 0, 6, true, true, false, "1", 100, kNone},
                      BallCase{"SixThenSpent", 6, 0, true, 0, 0, false, false, false, "0", 0, kNone},
                      BallCase{"ThirteenThenSpent", 13, 0, true, 0, 7, true, true, true, "1", 16.67f, kNone},
                      BallCase{"PressedTwice", 6, 0, false, 2, 6, true, true, false, "1", 100,
                               std::vector<int>{MSG_ROTATE_ON, MSG_ROTATE_OFF}},
                      BallCase{"Empty", 0, 0, false, 1, 0, false, false, false, "0", 0, kNone}),
    [](const ::testing::TestParamInfo<BallCase>& info) { return std::string(info.param.name); });

// Five stars shown at once, then the sixth arrives: its sound completes the charge, and the glow
// lights in the frame the climbing fill reaches 100, 17 frames on.
TEST_F(ArcadeTest, TheSixthStarLightsTheGlowWhenTheFillReachesAHundred) {
    startAndSettle();
    ball().initStarCount(5);
    EXPECT_FALSE(ball().getEffectSprite()->isVisible());
    ball().onCollectStar();
    EXPECT_EQ(timesPlayed("Audio/starEnough.ogg"), 1);
    // The charge is usable before the glow lights, because it depends on the stars and not on the
    // shown fill.
    EXPECT_TRUE(ball().canUse());
    int frames = 0;
    // The limit of 60 frames ends the loop if the glow never comes.
    while (!ball().getEffectSprite()->isVisible() && frames < 60) {
        game.harness.step();
        ++frames;
    }
    // Five stars show 83.33, so 16.67 points are missing: 16 whole steps and a shorter last one
    // that stops exactly at 100.
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(ball().getShownPercent(), 100);
}

TEST_F(ArcadeTest, StarSoundsFollowTheCountModuloSix) {
    startAndSettle();
    // No frame is stepped between the stars, so each sound must come from the collecting call
    // itself. The seventh star starts the row again.
    for (int i = 0; i < 7; ++i) {
        ball().onCollectStar();
    }
    const std::vector<std::string> expected = {"Audio/star1.ogg", "Audio/star2.ogg", "Audio/star3.ogg",
                                               "Audio/star4.ogg", "Audio/star5.ogg", "Audio/starEnough.ogg",
                                               "Audio/star1.ogg"};
    std::vector<std::string> stars;
    for (const std::string& sound : game.audio.played()) {
        // The name of the rotation sound contains this text too, but nothing presses the ball
        // here.
        if (sound.find("star") != std::string::npos) {
            stars.push_back(sound);
        }
    }
    EXPECT_EQ(stars, expected);
}

// While it glows, the picture changes every fifth frame through its nine pictures and starts over.
TEST_F(ArcadeTest, TheGlowChangesPictureEveryFiveFramesThroughNine) {
    startAndSettle();
    // Six stars set this way light the glow at once, so the picture count starts with the first
    // step below.
    ball().initStarCount(6);
    std::vector<int> pictures;
    for (int frame = 0; frame < 50; ++frame) {
        game.harness.step();
        pictures.push_back(ball().getEffectFrame());
    }
    for (int frame = 0; frame < 50; ++frame) {
        // Entry 0 is taken after one step, hence the + 1. Entry 3 is still picture 0, entry 4 is
        // picture 1, and entry 44 is back at 0 since 45 / 5 = 9.
        EXPECT_EQ(pictures[frame], ((frame + 1) / 5) % 9) << frame;
    }
}

TEST(EnergyBallBarTest, TheBarStartsAgainAboveEachFullCharge) {
    EXPECT_FLOAT_EQ(EnergyBall::barPercent(0), 0);
    EXPECT_FLOAT_EQ(EnergyBall::barPercent(100), 100);
    // A full multiple of 100 gives a full bar; the bar starts again only above it.
    EXPECT_FLOAT_EQ(EnergyBall::barPercent(200), 100);
    EXPECT_NEAR(EnergyBall::barPercent(700.0f / 6), 16.67f, 0.01f);
    // Floats of this size lie a whole point apart, hence the wider tolerance.
    EXPECT_NEAR(EnergyBall::barPercent(1e7f + 50), 50, 1);
}

} // namespace
} // namespace velmora::testing
