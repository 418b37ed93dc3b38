/*
 * Checks when timers and per-frame steps run, in whole frames of 1/60 s. The fixture puts a node
 * into a running scene, and its recorder notes the number of the frame in progress, so an expected
 * firing is written as the starting frame plus a count. Time passes for a node only while it is
 * running: detaching it holds its timers, and cleanup removes them.
 */
#include "engine/scene/Scheduler.h"

#include "TestNodes.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::kRepeatForever;
using engine::Node;
using engine::RefPtr;
using engine::Scene;

namespace {

class Timers : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        harness.runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Records the frame in progress (the harness counts a frame once it is over).
    std::function<void(float)> recorder() {
        return [this](float) { fires.push_back(harness.frameCount() + 1); };
    }
    std::uint64_t now() const { return harness.frameCount(); }

    engine::testing::Harness harness;
    RefPtr<Scene> scene;
    RefPtr<Node> node;
    std::vector<std::uint64_t> fires;
};

struct OnceCase {
    float delay;
    int frame; // first frame (counted from scheduling) in which it fires
};

class OneShotTimer : public Timers, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(OneShotTimer, FiresOnceInTheFirstFrameThatReachesTheDelay) {
    const OnceCase c = GetParam();
    const auto start = now();
    node->scheduleOnce(recorder(), c.delay, "once");
    // Stops one frame short of the expected one to catch early firing. For a case with frame 1
    // this steps no frames at all.
    harness.step(c.frame - 1);
    EXPECT_TRUE(fires.empty());
    EXPECT_TRUE(node->isScheduled("once"));
    harness.step(60);
    EXPECT_THAT(fires, ::testing::ElementsAre(start + c.frame));
    EXPECT_FALSE(node->isScheduled("once"));
}

// The frame is the delay times 60, rounded up and at least 1: 0.31 * 60 = 18.6 gives 19, and zero
// or a negative delay fires in the next frame. Whole results such as 0.3 * 60 = 18 also check that
// rounding errors in the summed time do not cost an extra frame.
INSTANTIATE_TEST_SUITE_P(Delays, OneShotTimer,
                         ::testing::Values(OnceCase{0.0f, 1}, OnceCase{-1.0f, 1}, OnceCase{1.0f / 60, 1},
                                           OnceCase{0.3f, 18}, OnceCase{0.2f, 12}, OnceCase{0.55f, 33},
                                           OnceCase{1.5f, 90}, OnceCase{0.31f, 19}));

TEST_F(Timers, RepeatingTimerFiresRepeatPlusOneTimesAfterItsDelay) {
    const auto start = now();
    // Interval, repeats, delay: the first firing comes after 0.5 s, or 30 frames, and two repeats
    // follow 6 frames apart, so there are three in all.
    node->schedule(recorder(), 0.1f, 2, 0.5f, "repeat");
    harness.step(100);
    EXPECT_THAT(fires, ::testing::ElementsAre(start + 30, start + 36, start + 42));
    EXPECT_FALSE(node->isScheduled("repeat"));
}

TEST_F(Timers, RepeatingTimerWithoutDelayStartsAfterOneInterval) {
    const auto start = now();
    node->schedule(recorder(), 0.25f, "forever");
    harness.step(61);
    EXPECT_THAT(fires, ::testing::ElementsAre(start + 15, start + 30, start + 45, start + 60));
    EXPECT_TRUE(node->isScheduled("forever"));
}

TEST_F(Timers, IntervalShorterThanAFrameCatchesUp) {
    // A count-up of 100 ticks over 0.5 s: several ticks a frame, all done in the 30th frame.
    int ticks = 0;
    // The interval is 0.005 s and a frame lasts about 0.0167 s, so three or four ticks fall into
    // each frame. After 29 frames about 96 are done; 99 repeats plus the first tick make 100.
    node->schedule([&](float) { ++ticks; }, 0.5f / 100, 99, 0, "countUp");
    harness.step(29);
    EXPECT_GT(ticks, 90);
    EXPECT_LT(ticks, 100);
    harness.step(1);
    EXPECT_EQ(ticks, 100);
    harness.step(10);
    EXPECT_EQ(ticks, 100);
}

TEST_F(Timers, IntervalZeroFiresEveryFrame) {
    node->schedule(recorder(), 0, kRepeatForever, 0, "everyFrame");
    harness.step(3);
    EXPECT_EQ(fires.size(), 3u);
}

TEST_F(Timers, SchedulingTheSameKeyAgainReplacesTheTimer) {
    int first = 0;
    int second = 0;
    node->scheduleOnce([&](float) { ++first; }, 0.3f, "key");
    harness.step(10);
    // Replaces the timer with 10 of its 18 frames gone and counts from zero again, so nothing is
    // due until 18 more frames have passed.
    node->scheduleOnce([&](float) { ++second; }, 0.3f, "key");
    harness.step(17);
    EXPECT_EQ(second, 0);
    harness.step(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(harness.director().getScheduler().timerCount(), 0u);
}

TEST_F(Timers, KeysArePerNode) {
    auto other = Node::create();
    scene->addChild(other);
    int count = 0;
    node->scheduleOnce([&](float) { ++count; }, 0.1f, "key");
    other->scheduleOnce([&](float) { ++count; }, 0.1f, "key");
    other->unschedule("key");
    harness.step(6);
    EXPECT_EQ(count, 1);
}

TEST_F(Timers, UnscheduleAndCleanupStopTimers) {
    auto child = Node::create();
    scene->addChild(child);
    node->schedule(recorder(), 0.1f, "a");
    child->schedule(recorder(), 0.1f, "b");
    child->scheduleUpdate();
    node->unschedule("a");
    child->removeFromParent(true);
    harness.step(30);
    EXPECT_TRUE(fires.empty());
    EXPECT_FALSE(child->isScheduled("b"));
    EXPECT_FALSE(child->isUpdateScheduled());
}

TEST_F(Timers, DetachingPausesAndReattachingResumesWhereItStood) {
    node->scheduleOnce(recorder(), 0.3f, "once");
    harness.step(10);
    // Detached without cleanup after 10 of 18 frames. The 60 frames outside the scene do not
    // count, which leaves 8 once the node is back.
    node->removeFromParent(false);
    harness.step(60);
    EXPECT_TRUE(fires.empty());
    EXPECT_TRUE(node->isScheduled("once"));

    const auto back = now();
    scene->addChild(node);
    harness.step(20);
    EXPECT_THAT(fires, ::testing::ElementsAre(back + 8));
}

TEST_F(Timers, TimersOfANodeThatIsNotRunningStartWhenItEnters) {
    auto later = Node::create();
    // Scheduled on a node outside the scene, so the 30 frames below do not count and the 6 frames
    // of delay begin when it enters.
    later->scheduleOnce(recorder(), 0.1f, "once");
    harness.step(30);
    EXPECT_TRUE(fires.empty());
    const auto entered = now();
    scene->addChild(later);
    harness.step(10);
    EXPECT_THAT(fires, ::testing::ElementsAre(entered + 6));
}

TEST_F(Timers, ATimerScheduledInACallbackCountsFromThatFrame) {
    std::uint64_t armedAt = 0;
    node->scheduleOnce(
        [&](float) {
            // The frame in which the callback runs does not count towards the new delay; otherwise
            // the second timer would fire one frame early.
            armedAt = now() + 1; // the frame in progress (the counter moves after the frame)
            node->scheduleOnce(recorder(), 0.3f, "second");
        },
        0, "first");
    harness.step(40);
    EXPECT_THAT(fires, ::testing::ElementsAre(armedAt + 18));
}

TEST_F(Timers, OneShotIsNoLongerScheduledDuringItsOwnCall) {
    bool scheduledInside = true;
    // A one-shot timer is taken off the list before its callback runs, so asking about its key
    // from inside gives false.
    node->scheduleOnce([&](float) { scheduledInside = node->isScheduled("once"); }, 0, "once");
    harness.step();
    EXPECT_FALSE(scheduledInside);
}

TEST_F(Timers, PerFrameStepRunsFromTheNextFrameWhileRunning) {
    auto stepping = engine::test::SteppingNode::create();
    scene->addChild(stepping);
    stepping->scheduleUpdate();
    stepping->scheduleUpdate(); // twice is once
    harness.step(3);
    EXPECT_EQ(stepping->steps, 3);
    EXPECT_FLOAT_EQ(stepping->lastDt, 1.0f / 60);

    stepping->removeFromParent(false);
    harness.step(3);
    EXPECT_EQ(stepping->steps, 3);
    // Scheduling outlives a detachment without cleanup, so the steps resume without another
    // scheduleUpdate: 3 before, 2 after.
    scene->addChild(stepping);
    harness.step(2);
    EXPECT_EQ(stepping->steps, 5);
    stepping->unscheduleUpdate();
    harness.step(2);
    EXPECT_EQ(stepping->steps, 5);
}

TEST_F(Timers, PerFrameStepsRunBeforeTimersInSchedulingOrder) {
    std::vector<std::string> order;
    auto a = engine::test::SteppingNode::create();
    auto b = engine::test::SteppingNode::create();
    a->onStep = [&] { order.push_back("update a"); };
    b->onStep = [&] { order.push_back("update b"); };
    scene->addChild(a);
    scene->addChild(b);
    node->scheduleOnce([&](float) { order.push_back("timer 1"); }, 0, "1");
    // Here b is scheduled ahead of a although it joined the scene later, so the test shows that
    // scheduling order decides. Both steps come before "timer 1", which was scheduled first of
    // all.
    b->scheduleUpdate();
    node->scheduleOnce([&](float) { order.push_back("timer 2"); }, 0, "2");
    a->scheduleUpdate();
    harness.step();
    EXPECT_THAT(order, ::testing::ElementsAre("update b", "update a", "timer 1", "timer 2"));
}

// Removing most of many scheduled nodes between frames squeezes the tables; the rest keep their
// steps and timers, in order, and can still be unscheduled one by one.
TEST_F(Timers, NodesLeftAfterManyRemovalsKeepTheirStepsAndTimersInOrder) {
    std::vector<RefPtr<engine::test::SteppingNode>> nodes;
    std::vector<int> order;
    for (int i = 0; i < 60; ++i) {
        auto stepping = engine::test::SteppingNode::create();
        stepping->scheduleUpdate();
        stepping->scheduleOnce([&order, i](float) { order.push_back(i); }, 0.1f, "once");
        scene->addChild(stepping);
        nodes.push_back(stepping);
    }
    for (int i = 0; i < 60; ++i) {
        // Takes away 50 of the 60 nodes and keeps the multiples of 6. The vector still holds the
        // removed ones, so their step counts can be read at the end.
        if (i % 6 != 0) {
            nodes[static_cast<std::size_t>(i)]->removeFromParent();
        }
    }
    // Step and timer are independent: node 12 loses its steps but still fires its timer, node 30
    // the other way round, so only 30 is missing from the order below.
    nodes[12]->unscheduleUpdate();
    nodes[30]->unschedule("once");
    harness.step(7);

    EXPECT_THAT(order, ::testing::ElementsAre(0, 6, 12, 18, 24, 36, 42, 48, 54));
    for (int i = 0; i < 60; ++i) {
        // The condition is everything before the question mark: removed nodes and node 12 expect 0
        // steps, the others one for each of the 7 frames.
        const int expected = i % 6 != 0 || i == 12 ? 0 : 7;
        EXPECT_EQ(nodes[static_cast<std::size_t>(i)]->steps, expected) << i;
    }
    EXPECT_TRUE(nodes[6]->isUpdateScheduled());
    EXPECT_FALSE(nodes[7]->isUpdateScheduled());
}

} // namespace
