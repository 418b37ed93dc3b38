/*
 * Runs the engine's actions on nodes of a live scene and checks the node's state after an exact
 * number of frames. A test hands an action to runAction and advances the harness, whose frames
 * last 1/60 s, so 0.1 s is 6 frames and 0.3 s is 18. End states are compared exactly, values on
 * the way with a tolerance. A recording action shows the calls the engine itself makes, and a
 * table of cases puts many action kinds through one common end-of-duration test.
 */
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// An interval action of the game's own kind: records what the engine calls.
class ProbeAction : public IntervalAction {
public:
    // Gives null when initWithDuration refuses the duration, as it does for -1, in the same way as
    // the engine's own actions.
    static RefPtr<ProbeAction> create(float duration) {
        auto probe = makeRef<ProbeAction>();
        return probe->initWithDuration(duration) ? probe : nullptr;
    }
    // The base class must still see the call, as it does the bookkeeping of target and elapsed
    // time; the probe only counts on top of it.
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        ++starts;
    }
    // Records the progress values, which run from 0 to 1, in the order they arrive.
    void update(float t) override { ts.push_back(t); }
    // The base call is what clears the target, which EarlyRemovalCallsStop checks through
    // getTarget.
    void stop() override {
        ++stops;
        IntervalAction::stop();
    }
    int starts = 0;
    int stops = 0;
    std::vector<float> ts;
};

// Puts one node at (10, 20) into a running scene; expectations such as (15, 15) after a MoveBy of
// (5, -5) rest on that start.
class Actions : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        harness.runScene(scene);
        node = Node::create();
        node->setPosition(10, 20);
        scene->addChild(node);
    }

    // Declared first so that it is destroyed last, after the references to the node and the scene
    // are gone.
    engine::testing::Harness harness;
    RefPtr<Scene> scene;
    RefPtr<Node> node;
};

// The action is made by a function, not stored, because the table is built before any fixture
// exists and each test needs a fresh action.
struct EndCase {
    const char* name;
    std::function<RefPtr<Action>()> make;
    std::function<void(const Node&)> expectEnd;
};

class ActionEndState : public Actions, public ::testing::WithParamInterface<EndCase> {};

// After 17 frames, about 0.283 s, the action must still be running; the 18th reaches 0.3 s and
// must both set the end value and remove the action.
TEST_P(ActionEndState, ReachesItsExactEndInTheFrameItsDurationIsReached) {
    const EndCase& c = GetParam();
    // Starting between the limits gives FadeIn, FadeOut and FadeTo each a real distance to cover.
    node->setOpacity(100);
    node->runAction(c.make());
    harness.step(17);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    harness.step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    c.expectEnd(*node);
    harness.step(5); // nothing moves after the end
    c.expectEnd(*node);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAction, ActionEndState,
    ::testing::Values(
        EndCase{"MoveTo",
                [] {
                    return MoveTo::create(0.3f, {0.3f, -7.1f});
                },
                [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(0.3f, -7.1f)); }},
        EndCase{"MoveBy",
                [] {
                    return MoveBy::create(0.3f, {5, -5});
                },
                [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(15, 15)); }},
        EndCase{"BezierTo",
                [] {
                    // The two control points come first and the end point last, all of them
                    // absolute positions here.
                    return BezierTo::create(0.3f, {-20, 70}, {-60, 70}, {123.4f, 56.7f});
                },
                [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(123.4f, 56.7f)); }},
        EndCase{"ScaleTo", [] { return ScaleTo::create(0.3f, 0.7f); },
                [](const Node& n) {
                    EXPECT_EQ(n.getScaleX(), 0.7f);
                    EXPECT_EQ(n.getScaleY(), 0.7f);
                }},
        EndCase{"ScaleToXY", [] { return ScaleTo::create(0.3f, 2.0f, 0.0f); },
                [](const Node& n) {
                    EXPECT_EQ(n.getScaleX(), 2.0f);
                    EXPECT_EQ(n.getScaleY(), 0.0f);
                }},
        EndCase{"RotateBy", [] { return RotateBy::create(0.3f, -360); },
                [](const Node& n) { EXPECT_EQ(n.getRotation(), -360); }},
        EndCase{"FadeIn", [] { return FadeIn::create(0.3f); },
                [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        EndCase{"FadeOut", [] { return FadeOut::create(0.3f); },
                [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        EndCase{"FadeTo", [] { return FadeTo::create(0.3f, 200); },
                [](const Node& n) { EXPECT_EQ(n.getOpacity(), 200); }},
        EndCase{"DelayTime", [] { return DelayTime::create(0.3f); },
                [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10, 20)); }},
        EndCase{"EaseBackOut", [] { return EaseBackOut::create(ScaleTo::create(0.3f, 1.3f)); },
                [](const Node& n) { EXPECT_EQ(n.getScale(), 1.3f); }},
        EndCase{"EaseSineIn",
                [] {
                    return EaseSineIn::create(MoveTo::create(0.3f, {1.1f, 2.2f}));
                },
                [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(1.1f, 2.2f)); }},
        EndCase{"Sequence",
                [] {
                    // The expected end repeats the float addition (1, 1) + (0.1, 0.2) instead of
                    // naming (1.1, 1.2), as a literal could differ in the last bit.
                    return Sequence::create(MoveTo::create(0.1f, {1, 1}), MoveBy::create(0.2f, {0.1f, 0.2f}));
                },
                [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(1, 1) + Vec2(0.1f, 0.2f)); }},
        EndCase{"Spawn",
                [] {
                    // The rotation is over after 6 frames and has to stay at 45 while the move
                    // goes on to frame 18.
                    return Spawn::create(MoveTo::create(0.3f, {3, 4}), RotateBy::create(0.1f, 45));
                },
                [](const Node& n) {
                    EXPECT_EQ(n.getPosition(), Vec2(3, 4));
                    EXPECT_EQ(n.getRotation(), 45);
                }}),
    [](const auto& info) { return info.param.name; });

TEST_F(Actions, IntermediateValuesFollowTheCurve) {
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(0.3f, {30, 60}));
    auto other = Node::create();
    scene->addChild(other);
    other->runAction(BezierTo::create(0.3f, {0, 30}, {30, 30}, {30, 0}));
    // 9 of 18 frames put both actions at t = 1/2. The curve then gives x = (0 + 0 + 90 + 30) / 8 =
    // 15 and y = (0 + 90 + 90 + 0) / 8 = 22.5.
    harness.step(9);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f);
    // Cubic Bézier at t = 1/2: (P0 + 3 C1 + 3 C2 + P3) / 8.
    EXPECT_NEAR(other->getPositionX(), 15, 1e-3f);
    EXPECT_NEAR(other->getPositionY(), 22.5f, 1e-3f);
}

TEST_F(Actions, IntervalActionsAlwaysEndOnExactlyOne) {
    // The list covers no duration at all, one shorter than a frame, and some that floats cannot
    // hold exactly, where accumulated time could just miss or overshoot the end.
    for (float duration : {0.0f, 0.01f, 0.1f, 0.25f, 1.0f / 3, 0.7f}) {
        auto probe = ProbeAction::create(duration);
        node->runAction(probe);
        // The extra 0.1 s runs past the end, so a second final update or a second stop would show
        // up in the counts.
        harness.stepSeconds(duration + 0.1f);
        ASSERT_FALSE(probe->ts.empty());
        EXPECT_EQ(probe->ts.back(), 1.0f) << duration;
        EXPECT_TRUE(std::is_sorted(probe->ts.begin(), probe->ts.end()));
        EXPECT_EQ(std::count(probe->ts.begin(), probe->ts.end(), 1.0f), 1);
        EXPECT_EQ(probe->starts, 1);
        EXPECT_EQ(probe->stops, 1);
    }
    EXPECT_EQ(ProbeAction::create(-1), nullptr);
}

TEST_F(Actions, EarlyRemovalCallsStop) {
    auto probe = ProbeAction::create(1);
    node->runAction(probe);
    harness.step(5);
    node->stopAction(probe.get());
    EXPECT_EQ(probe->stops, 1);
    EXPECT_EQ(probe->getTarget(), nullptr);

    auto again = ProbeAction::create(1);
    node->runAction(again);
    // With true the removal also cleans up the node's actions, which calls stop; false would only
    // pause them, as a later test shows.
    node->removeFromParent(true);
    EXPECT_EQ(again->stops, 1);
}

TEST_F(Actions, BackOutOvershootsThenEndsAtOne) {
    EXPECT_EQ(EaseBackOut::curve(0), 0.0f);
    EXPECT_EQ(EaseBackOut::curve(1), 1.0f);
    // The largest value lies somewhere inside the range, so it is searched for in steps of 1/100;
    // the curve goes about a tenth beyond its goal.
    float peak = 0;
    for (int i = 1; i < 100; ++i) {
        peak = std::max(peak, EaseBackOut::curve(i / 100.0f));
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    // With u = -0.5 this is 0.25 * 0.35079 + 1, about 1.088, so the curve is already past 1 at
    // half time.
    const float u = 0.5f - 1;
    EXPECT_FLOAT_EQ(EaseBackOut::curve(0.5f), u * u * (2.70158f * u + 1.70158f) + 1);

    EXPECT_EQ(EaseSineIn::curve(0), 0.0f);
    EXPECT_EQ(EaseSineIn::curve(1), 1.0f);
    EXPECT_NEAR(EaseSineIn::curve(0.5f), 1 - std::cos(kPi / 4), 1e-6f);

    // Only 0.15 is left to grow, so the overshoot is about 0.015 and the scale peaks near 1.015
    // before it settles on exactly 1.
    node->setScale(0.85f);
    node->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 1.0f)));
    float largest = 0;
    for (int i = 0; i < 18; ++i) {
        harness.step();
        largest = std::max(largest, node->getScale());
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_EQ(node->getScale(), 1.0f);
}

TEST_F(Actions, SequenceStartsEachStepWhereThePreviousEnded) {
    std::vector<Vec2> seen;
    node->setPosition(0, 0);
    node->runAction(Sequence::create(
        MoveTo::create(0.1f, {10, 0}), CallFunc::create([&] { seen.push_back(node->getPosition()); }),
        MoveBy::create(0.1f, {0, 10}), CallFunc::create([&] { seen.push_back(node->getPosition()); })));
    // The callback runs in the same frame in which the move before it ends, so six frames are
    // enough to record (10, 0).
    harness.step(6);
    EXPECT_THAT(seen, ElementsAre(Vec2(10, 0)));
    harness.step(6);
    EXPECT_THAT(seen, ElementsAre(Vec2(10, 0), Vec2(10, 10)));
}

TEST_F(Actions, AFrameCrossingSeveralStepsFinishesEachInOrder) {
    std::vector<std::string> order;
    auto probe = ProbeAction::create(0.1f);
    node->runAction(Sequence::create(CallFunc::create([&] { order.push_back("first"); }), probe,
                                     CallFunc::create([&] { order.push_back("last"); }),
                                     MoveTo::create(0.2f, {1, 2})));
    // One frame of 1 s covers the whole sequence of 0.3 s. No step may be skipped: the probe gets
    // a single update with 1, and the final move still reaches its goal.
    harness.director().mainLoop(1.0f); // a long stall
    EXPECT_THAT(order, ElementsAre("first", "last"));
    EXPECT_THAT(probe->ts, ElementsAre(1.0f));
    EXPECT_EQ(node->getPosition(), Vec2(1, 2));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, SpawnRunsTogetherAndShorterOnesEndEarly) {
    node->setPosition(0, 0);
    node->runAction(Spawn::create(MoveTo::create(0.2f, {20, 0}), ScaleTo::create(0.4f, 3.0f)));
    // After 0.2 s the move is complete and the scale is halfway from 1 to 3, which is 2.
    harness.step(12);
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
    EXPECT_NEAR(node->getScale(), 2.0f, 1e-4f);
    harness.step(12);
    EXPECT_EQ(node->getScale(), 3.0f);
}

// The eased progress rises above 1 on its way. If the Spawn limited it to 1 before handing it on,
// the scale would never exceed 1 and the overshoot would be lost.
TEST_F(Actions, EasedSpawnPassesTheCurveToItsLongestMembers) {
    node->setScale(0.0f);
    node->runAction(
        EaseBackOut::create(Spawn::create(ScaleTo::create(0.5f, 1.0f), MoveTo::create(0.5f, {0, 0}))));
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        harness.step();
        largest = std::max(largest, node->getScale());
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(node->getScale(), 1.0f);
}

TEST_F(Actions, RepeatForeverRestartsAndCarriesLeftoverTime) {
    node->setPosition(0, 0);
    int rounds = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {-10, 0}), CallFunc::create([&] { ++rounds; }))));
    // 60 frames are 1 s, which holds five rounds of 0.2 s; the opposite moves cancel out, so no
    // drift may remain.
    harness.step(60);
    EXPECT_EQ(rounds, 5);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));

    // A round of 1.5 frames: two rounds every three frames, no time lost.
    int shortRounds = 0;
    auto other = Node::create();
    scene->addChild(other);
    other->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.025f), CallFunc::create([&] { ++shortRounds; }))));
    // 60 / 1.5 gives 40 rounds. If the leftover half frame were dropped, each round would take two
    // frames and only 30 would fit.
    harness.step(60);
    EXPECT_EQ(shortRounds, 40);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
}

// A round without duration uses up no time, so carrying on until the frame's time is spent would
// never finish; one round per frame is the limit.
TEST_F(Actions, RepeatForeverAroundAnInstantRunsOncePerFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    harness.step(4);
    EXPECT_EQ(calls, 4);
}

TEST_F(Actions, RemoveSelfRemovesTheTargetAndEndsItsActions) {
    int after = 0;
    auto parent = Node::create();
    scene->addChild(parent);
    // This reference keeps the child alive after its parent lets go of it, so that it can still be
    // examined.
    auto child = Node::create();
    parent->addChild(child);
    // RemoveSelf ends the very sequence it is a step of, so the callback behind it must not run,
    // neither in that frame nor later. The endless rotation has to end with it.
    child->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    child->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    harness.step(6);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    harness.step(6);
    EXPECT_EQ(after, 0);
}

TEST_F(Actions, ActionsOfANodeThatIsNotRunningWaitAndDetachingPausesThem) {
    auto later = Node::create();
    later->runAction(MoveTo::create(0.1f, {6, 0}));
    // Thirty frames are five times the duration, yet nothing moves, because the node is not in the
    // running scene.
    harness.step(30);
    EXPECT_EQ(later->getPosition(), Vec2(0, 0));
    scene->addChild(later);
    // The time starts to count when the node is added: 3 of 6 frames bring it half of the way, to
    // x = 3.
    harness.step(3);
    EXPECT_NEAR(later->getPositionX(), 3, 1e-4f);
    // With false the action is kept, paused at its half, and adding the node again lets the
    // remaining 3 frames finish it.
    later->removeFromParent(false);
    harness.step(30);
    EXPECT_NEAR(later->getPositionX(), 3, 1e-4f);
    EXPECT_EQ(later->getNumberOfRunningActions(), 1u);
    scene->addChild(later);
    harness.step(3);
    EXPECT_EQ(later->getPosition(), Vec2(6, 0));
}

TEST_F(Actions, StoppingWorksWhetherTheNodeRunsOrNot) {
    auto detached = Node::create();
    detached->runAction(MoveTo::create(0.1f, {6, 0}));
    detached->stopAllActions();
    EXPECT_EQ(detached->getNumberOfRunningActions(), 0u);

    auto tagged = MoveTo::create(0.1f, {5, 5});
    tagged->setTag(3);
    // The move is stopped before its first frame, so the node stays at (10, 20), while the
    // untagged rotation beside it runs to its end.
    node->runAction(tagged);
    node->runAction(RotateBy::create(0.1f, 10));
    EXPECT_EQ(node->getActionByTag(3), tagged.get());
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    harness.step(6);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(node->getRotation(), 10);
}

TEST_F(Actions, AnActionRunsOnOneNodeAtATimeAndNullsAreRefused) {
    auto move = MoveTo::create(0.1f, {1, 1});
    auto other = Node::create();
    EXPECT_EQ(node->runAction(move), move.get());
    // An action holds a single target, so a second node is refused with null while the first still
    // runs it.
    EXPECT_EQ(other->runAction(move), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    // A null step is left out of a Sequence, whose duration is then that of the other step; the
    // wrappers around a single action have nothing left to run and give null themselves.
    EXPECT_EQ(Sequence::create(RefPtr<MoveTo>(), DelayTime::create(0.2f))->getDuration(), 0.2f);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(MoveTo::create(-0.5f, {0, 0}), nullptr);
}

TEST_F(Actions, ActionRunFromACallbackStartsInTheNextFrame) {
    std::vector<float> xs;
    node->setPosition(0, 0);
    // The callback adds an action while the node's actions are being stepped. The new one must
    // wait for the next frame, so x is 0 after the first frame and 6 / 6 = 1 after the second.
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(0.1f, {6, 0})); }));
    harness.step(1);
    xs.push_back(node->getPositionX());
    harness.step(1);
    xs.push_back(node->getPositionX());
    EXPECT_EQ(xs[0], 0);
    EXPECT_NEAR(xs[1], 1, 1e-4f);
}

} // namespace
