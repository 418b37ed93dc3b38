/*
 * Runs the shake action on a node at a known place and compares its position frame by frame. The
 * offsets are random, so the tests check bounds, the strengths and the exact return to the start
 * rather than single positions. The harness steps in sixtieths of a second, which turns durations
 * into frame counts.
 */
#include "effects/Shake.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace velmora {
namespace {

constexpr engine::Vec2 kStart{360, 640};

class ShakeTest : public ::testing::Test {
protected:
    ShakeTest() {
        // A fixed seed gives the same sequence of std::rand in each run, so a failure can be
        // repeated.
        std::srand(7);
        harness_.runScene(scene_);
        target_->setPosition(kStart);
        scene_->addChild(target_);
    }

    engine::testing::Harness harness_;
    engine::RefPtr<engine::Scene> scene_ = engine::Scene::create();
    engine::RefPtr<engine::Node> target_ = engine::Node::create();
};

// A negative, undefined or infinite duration gives null instead of an action that couldn't end
// properly.
TEST_F(ShakeTest, RejectsUnusableDurations) {
    EXPECT_FALSE(Shake::create(-0.1f, 10));
    EXPECT_FALSE(Shake::create(NAN, 10));
    EXPECT_FALSE(Shake::createWithStrength(INFINITY, 1, 2));
    const engine::RefPtr<Shake> shake = Shake::createWithStrength(0.2f, 3, 4);
    ASSERT_TRUE(shake);
    EXPECT_FLOAT_EQ(shake->getDuration(), 0.2f);
    EXPECT_FLOAT_EQ(shake->getStrengthX(), 3);
    EXPECT_FLOAT_EQ(shake->getStrengthY(), 4);
}

// One second at 60 frames: after frame k the action saw t = k / 60.
TEST_F(ShakeTest, DisplacementGrowsWithTimeWithinItsBoundsAndEndsExactlyAtTheStart) {
    constexpr float kStrengthX = 30;
    constexpr float kStrengthY = 12;
    target_->runAction(Shake::createWithStrength(1.0f, kStrengthX, kStrengthY));
    // The bounds below also hold for a node that stands still; these flags show that it moved on
    // both axes.
    bool movedX = false;
    bool movedY = false;
    // Stops at t = 0.9, before the strengths start to shrink. At frame 30 the limits are 30 * 0.5
    // = 15 and 12 * 0.5 = 6.
    for (int frame = 1; frame <= 54; ++frame) {
        harness_.step();
        const float t = frame / 60.0f;
        const engine::Vec2 offset = target_->getPosition() - kStart;
        EXPECT_LE(std::fabs(offset.x), kStrengthX * t + 1e-3f) << "frame " << frame;
        EXPECT_LE(std::fabs(offset.y), kStrengthY * t + 1e-3f) << "frame " << frame;
        movedX = movedX || offset.x != 0;
        movedY = movedY || offset.y != 0;
    }
    EXPECT_TRUE(movedX);
    EXPECT_TRUE(movedY);
    // 54 + 5 = 59 frames: the action is still running. The 60th ends it and must restore the start
    // exactly, with no tolerance.
    harness_.step(5);
    EXPECT_EQ(target_->getNumberOfRunningActions(), 1u);
    harness_.step();
    EXPECT_EQ(target_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(target_->getPosition(), kStart);
}

TEST_F(ShakeTest, StrengthsCollapseOverTheLastTenth) {
    const engine::RefPtr<Shake> shake = Shake::create(1.0f, 20);
    target_->runAction(shake);
    harness_.step(54);
    // At t = 0.9 the factor would be exactly 1, so the strength is still whole.
    EXPECT_FLOAT_EQ(shake->getStrengthX(), 20);
    harness_.step();
    // t = 55/60: the reduction factor is sqrt((1 - t) * 10) < 1, applied on top of the last one.
    const float firstFactor = std::sqrt((1.0f - 55.0f / 60.0f) * 10.0f);
    EXPECT_NEAR(shake->getStrengthX(), 20 * firstFactor, 1e-3f);
    harness_.step();
    // The factors multiply up: 20 * 0.913 = 18.26 after frame 55, then 18.26 * 0.816 = 14.91 after
    // frame 56. The y strength is read here because create gives both axes the same value.
    const float secondFactor = std::sqrt((1.0f - 56.0f / 60.0f) * 10.0f);
    EXPECT_NEAR(shake->getStrengthY(), 20 * firstFactor * secondFactor, 1e-3f);
}

TEST_F(ShakeTest, ZeroStrengthLeavesTheTargetStill) {
    target_->runAction(Shake::create(0.5f, 0));
    // 0.5 s is 30 frames; the 31st looks at the target after the action has ended.
    for (int frame = 0; frame < 31; ++frame) {
        harness_.step();
        EXPECT_EQ(target_->getPosition(), kStart);
    }
}

TEST_F(ShakeTest, StoppedEarlyPutsTheTargetBack) {
    target_->runAction(Shake::create(1.0f, 50));
    harness_.step(30);
    // Makes sure there is an offset to undo, otherwise the check after stopping would prove
    // nothing.
    ASSERT_NE(target_->getPosition(), kStart);
    target_->stopAllActions();
    EXPECT_EQ(target_->getPosition(), kStart);
}

TEST_F(ShakeTest, StartsFromWhereTheTargetStandsWhenItsTurnComes) {
    // As the mode scenes run it: a wait of 0.2 s, then a 0.2 s shake; the target moved meanwhile.
    target_->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), Shake::create(0.2f, 14.4f)));
    const engine::Vec2 moved{100, 200};
    target_->setPosition(moved);
    // 12 frames are the 0.2 s wait. The start has to be taken when the shake begins: taken when
    // the sequence was started, it would send the target back to (360, 640) and not to (100, 200).
    harness_.step(12);
    EXPECT_EQ(target_->getPosition(), moved);
    // Halfway through the shake the target is off its place, and the last 6 frames bring it back
    // to where it was moved.
    harness_.step(6);
    EXPECT_NE(target_->getPosition(), moved);
    harness_.step(6);
    EXPECT_EQ(target_->getPosition(), moved);
    EXPECT_EQ(target_->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace velmora
