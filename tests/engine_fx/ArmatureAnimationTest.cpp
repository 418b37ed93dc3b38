/*
 * Plays the movements of a test armature and compares the reported events and the resulting poses
 * with exact step numbers. play() picks a movement, advance() moves time on and fills a list of
 * events, and the fixture's step() repeats advance() and stamps each event with a running step
 * count. A step lasts one frame at 60 frames a second unless a test passes another length, so step
 * numbers can be read as frames since the first play().
 */
#include "engine/skeletal/ArmatureAnimation.h"

#include "FixtureFiles.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Logged {
    int step;
    std::string what;
    bool operator==(const Logged&) const = default;
};

// GoogleTest finds this operator through the type's namespace and uses it to print the logs when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Logged& logged) {
    return out << "step " << logged.step << ": " << logged.what;
}

// Turns an event into one comparable string. Frame events carry the frame they are set at, not the
// step that reported them, so a long step still yields "early@10".
std::string describe(const AnimationEvent& event) {
    if (event.kind == AnimationEvent::Kind::Frame) {
        return "frame " + event.frameEvent + "@" + std::to_string(event.frame);
    }
    switch (event.movementType) {
    case MovementEventType::Start:
        return "start " + event.movement;
    case MovementEventType::Complete:
        return "complete " + event.movement;
    case MovementEventType::LoopComplete:
        return "loop " + event.movement;
    }
    return "?";
}

class ArmatureAnimationTest : public ::testing::Test {
protected:
    // The count in steps_ goes on across calls: after step(45) the next event can be stamped 46 at
    // the earliest.
    std::vector<Logged> step(int count, float dt = kFrame) {
        std::vector<Logged> log;
        for (int i = 0; i < count; ++i) {
            ++steps_;
            std::vector<AnimationEvent> events;
            animation_.advance(dt, events);
            for (const AnimationEvent& event : events) {
                log.push_back({steps_, describe(event)});
            }
        }
        return log;
    }

    // Has to be declared before animation_, which is built from it, because members are
    // initialised in the order of their declaration.
    std::shared_ptr<const ArmatureData> data_ =
        parseArmatureJson(testing_fx::readTestData("fx_pop.ExportJson"));
    ArmatureAnimation animation_{data_};
    int steps_ = 0;
};

TEST_F(ArmatureAnimationTest, PlayOnceReportsFrameEventsAtTheirFramesThenCompleteOnce) {
    ASSERT_TRUE(animation_.play("Animation1"));
    // play() sets the pose of the first frame at once, before any time has passed.
    EXPECT_EQ(animation_.pose()[2].scale, Vec2(0, 0));
    const std::vector<Logged> expected = {{1, "start Animation1"},
                                          {10, "frame early@10"},
                                          {30, "frame tanchu@30"},
                                          {90, "complete Animation1"}};
    // The movement ends at frame 90; the remaining 110 steps must report nothing more.
    EXPECT_EQ(step(200), expected);
    EXPECT_TRUE(animation_.isComplete());
    EXPECT_FLOAT_EQ(animation_.currentFrame(), 90);
    // The last pose holds.
    EXPECT_NEAR(animation_.pose()[0].rotation, 90, 1e-3f);
    EXPECT_NEAR(animation_.pose()[2].position.y, 80, 1e-3f);
}

TEST_F(ArmatureAnimationTest, LoopingMovementReportsEveryWrap) {
    ASSERT_TRUE(animation_.play("Animation2"));
    const std::vector<Logged> expected = {
        {1, "start Animation2"}, {1, "frame turn@0"},  {30, "loop Animation2"}, {30, "frame turn@0"},
        {60, "loop Animation2"}, {60, "frame turn@0"}, {90, "loop Animation2"}, {90, "frame turn@0"}};
    // A pass takes 30 frames, and the wrap is reported before the event at frame 0 of the next
    // pass. After 100 steps the movement is 10 frames into its fourth pass.
    EXPECT_EQ(step(100), expected);
    EXPECT_TRUE(animation_.isPlaying());
    EXPECT_NEAR(animation_.pose()[1].rotation, 120, 1e-2f);
}

TEST_F(ArmatureAnimationTest, LongStepReportsEveryEventItPassesInOrder) {
    ASSERT_TRUE(animation_.play("Animation1"));
    const std::vector<Logged> expected = {
        {1, "start Animation1"}, {1, "frame early@10"}, {1, "frame tanchu@30"}, {1, "complete Animation1"}};
    // Two seconds are 120 frames, more than the 90 of the movement, so a single advance() has to
    // collect everything it passes.
    EXPECT_EQ(step(1, 2.0f), expected);
}

TEST_F(ArmatureAnimationTest, NextMovementBlendsFromTheCurrentPose) {
    ASSERT_TRUE(animation_.play("Animation1"));
    step(45);
    const float from = animation_.pose()[0].rotation;
    EXPECT_NEAR(from, 45, 1e-3f);
    ASSERT_TRUE(animation_.play("Animation2"));
    // Switching movements must not make the pose jump.
    EXPECT_NEAR(animation_.pose()[0].rotation, from, 1e-3f);
    const std::vector<Logged> blend = step(5);
    EXPECT_EQ(blend, (std::vector<Logged>{{46, "start Animation2"}}));
    // Half-way through the ten blend frames: half-way from 45 degrees to the rest pose's 0.
    EXPECT_NEAR(animation_.pose()[0].rotation, 22.5f, 1e-2f);
    const std::vector<Logged> after = step(5);
    // The blend takes steps 46 to 55. The new movement's own time starts only when it ends, so the
    // event at frame 0 comes at step 55, while the start was reported at step 46.
    EXPECT_EQ(after, (std::vector<Logged>{{55, "frame turn@0"}}));
    EXPECT_NEAR(animation_.pose()[0].rotation, 0, 1e-3f);
}

TEST_F(ArmatureAnimationTest, UnknownMovementChangesNothing) {
    EXPECT_FALSE(animation_.play("Nope"));
    EXPECT_FALSE(animation_.isPlaying());
    EXPECT_TRUE(step(3).empty());
    ASSERT_TRUE(animation_.play("Animation1"));
    step(5);
    // A failed play() leaves the running movement and its position as they were.
    EXPECT_FALSE(animation_.play("Nope"));
    EXPECT_EQ(animation_.currentMovement()->name, "Animation1");
    EXPECT_FLOAT_EQ(animation_.currentFrame(), 5);
}

} // namespace
} // namespace engine
