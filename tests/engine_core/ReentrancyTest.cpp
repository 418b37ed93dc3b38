// Callbacks that tear down what is running them. These pass quietly without sanitizers; the sanitizer
// build is what proves no freed memory is touched.
#include "TestNodes.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using engine::test::RecordingNode;
using engine::test::SteppingNode;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

class Reentrancy : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        harness.runScene(scene);
    }
    // A node held only by its parent.
    Node* addOwned(Node* parent, const std::string& name) {
        // The local reference ends with this function, so the returned raw pointer is valid only
        // while the parent keeps the node.
        auto node = RecordingNode::create(log, name);
        parent->addChild(node);
        return node.get();
    }

    // Declared before the harness because nodes write to it from their destructors when the
    // harness takes the scene down.
    std::vector<std::string> log;
    engine::testing::Harness harness;
    RefPtr<Scene> scene;
};

TEST_F(Reentrancy, ATimerRemovesItsOwnNodeAndTheRestOfTheFrameGoesOn) {
    Node* doomed = addOwned(scene.get(), "doomed");
    Node* bystander = addOwned(scene.get(), "bystander");
    int bystanderFired = 0;
    // The scene holds the only reference, so the removal would free the node in the middle of its
    // own callback. The expected log puts "after removal" before "destroyed doomed": the node has
    // to stay alive until the callback returns.
    doomed->schedule(
        [&, doomed](float) {
            doomed->removeFromParent();
            log.push_back("after removal");
            // Scheduling on a node that has just been removed must be harmless; the timer never
            // fires, as the node is destroyed right after.
            doomed->scheduleOnce([&](float) { log.push_back("never"); }, 0, "late");
        },
        0.1f, "selfRemove");
    bystander->scheduleOnce([&](float) { ++bystanderFired; }, 0.1f, "b");
    log.clear();
    harness.step(12);
    EXPECT_EQ(bystanderFired, 1);
    EXPECT_THAT(log, ElementsAre("exit doomed", "after removal", "destroyed doomed"));
}

TEST_F(Reentrancy, ATimerRemovesItsNodesParent) {
    Node* parent = addOwned(scene.get(), "parent");
    Node* child = addOwned(parent, "child");
    int siblingFired = 0;
    Node* sibling = addOwned(parent, "sibling");
    // Both timers are due in the same frame and this one was scheduled first. It takes the sibling
    // away with the parent, so the sibling's timer must be dropped although its turn was about to
    // come.
    child->scheduleOnce([parent](float) { parent->removeFromParent(); }, 0, "x");
    sibling->scheduleOnce([&](float) { ++siblingFired; }, 0, "y");
    harness.step(3);
    EXPECT_EQ(siblingFired, 0);
    EXPECT_THAT(log, Contains("destroyed child"));
    EXPECT_THAT(log, Contains("destroyed parent"));
}

TEST_F(Reentrancy, ATimerReschedulesItselfAndOthers) {
    Node* node = addOwned(scene.get(), "node");
    int rounds = 0;
    // A named function, so that it can pass itself on. It is captured by reference and has to
    // outlive the steps below. It runs in frames 6, 12 and 18, and the third round schedules
    // nothing more.
    std::function<void(float)> again = [&](float) {
        ++rounds;
        if (rounds < 3) {
            node->scheduleOnce(again, 0.1f, "again"); // replaces the timer that is running
            node->schedule([&](float) { ++rounds; }, 1, 0, 0, "other");
            node->unschedule("other");
        }
    };
    node->scheduleOnce(again, 0.1f, "again");
    harness.step(60);
    EXPECT_EQ(rounds, 3);
}

TEST_F(Reentrancy, AnUpdateRemovesItselfAndASibling) {
    auto first = SteppingNode::create();
    auto second = SteppingNode::create();
    scene->addChild(first);
    scene->addChild(second);
    first->scheduleUpdate();
    second->scheduleUpdate();
    Node* firstRaw = first.get();
    Node* secondRaw = second.get();
    // Captures raw pointers because the callback is stored in the first node: a counted reference
    // to that node would keep it alive for good. The sibling goes first, while its own step in the
    // same frame is still to come.
    first->onStep = [firstRaw, secondRaw] {
        secondRaw->removeFromParent();
        firstRaw->removeFromParent();
    };
    first.reset();
    second.reset();
    harness.step(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Reentrancy, ActionsRemoveTheirNodeFromInsideASequence) {
    Node* node = addOwned(scene.get(), "node");
    Node* other = addOwned(scene.get(), "other");
    node->runAction(Sequence::create(DelayTime::create(0.05f),
                                     CallFunc::create([node] { node->removeFromParent(); }),
                                     MoveBy::create(1, {10, 0})));
    node->runAction(RotateBy::create(1, 10));
    // The first call removes the node that runs the sequence. Both calls take no time and could
    // run in one step, so the sequence has to check between them that it may go on.
    other->runAction(Sequence::create(CallFunc::create([&] { scene->removeAllChildren(); }),
                                      CallFunc::create([&] { log.push_back("never"); })));
    harness.step(10);
    EXPECT_THAT(log, ::testing::Not(Contains("never")));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(harness.director().getActionManager().getNumberOfRunningActions(), 0u);
}

TEST_F(Reentrancy, ACallbackStopsTheActionThatRunsIt) {
    Node* node = addOwned(scene.get(), "node");
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&, node] {
        ++calls;
        // Ends the endless loop from within, so calls stays at 1. The move started right after
        // belongs to the same node and must survive the stop; it finishes in 6 of the 10 frames.
        node->stopAllActions();
        node->runAction(MoveBy::create(0.1f, {1, 0}));
    }))));
    harness.step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), Vec2(1, 0));
}

TEST_F(Reentrancy, TouchHandlersRemoveTheirOwnNode) {
    Node* button = addOwned(scene.get(), "button");
    auto listener = TouchListener::create();
    listener->onTouchBegan = [](const Touch&) { return true; };
    listener->onTouchEnded = [button](const Touch&) { button->removeFromParent(); };
    harness.director().getEventDispatcher().addListener(listener, button);
    // The test gives up its reference, so removing the button from inside the handler could free
    // the listener that is being called.
    listener.reset();
    harness.tap({0, 0});
    EXPECT_THAT(log, Contains("destroyed button"));
    EXPECT_EQ(harness.director().getEventDispatcher().listenerCount(), 0u);
    harness.tap({0, 0});
}

TEST_F(Reentrancy, ANodeThatKeepsItselfAliveThroughItsTimerIsFreedByCleanup) {
    auto node = RecordingNode::create(log, "loop");
    scene->addChild(node);
    RefPtr<Node> self = node;
    // The node owns the timer, the timer owns the callback, and the callback holds the node, so
    // dropping both local references does not free it. Removal with cleanup drops the timer and
    // breaks the circle.
    node->schedule([self](float) {}, 0.1f, "holdsSelf");
    self.reset();
    node.reset();
    harness.step(10);
    EXPECT_THAT(log, ::testing::Not(Contains("destroyed loop")));
    scene->removeAllChildren(true);
    EXPECT_THAT(log, Contains("destroyed loop"));
}

TEST_F(Reentrancy, ANodeDestroyedWithPendingWorkLeavesNothingBehind) {
    {
        auto node = Node::create();
        node->scheduleOnce([](float) {}, 0.1f, "t");
        node->scheduleUpdate();
        node->runAction(MoveTo::create(1, {1, 1}));
        auto listener = TouchListener::create();
        listener->onTouchBegan = [](const Touch&) { return true; };
        // The block ends here and with it the last reference to the node, which never entered a
        // scene. Its destruction alone has to clear the scheduler, the actions and the listeners;
        // the steps and the tap afterwards would run into anything left over.
        harness.director().getEventDispatcher().addListener(listener, node.get());
    }
    EXPECT_EQ(harness.director().getScheduler().timerCount(), 0u);
    EXPECT_EQ(harness.director().getActionManager().getNumberOfRunningActions(), 0u);
    EXPECT_EQ(harness.director().getEventDispatcher().listenerCount(), 0u);
    harness.step(10);
    harness.tap({0, 0});
}

TEST_F(Reentrancy, TheSceneReplacesItselfAndEndsTheLoopFromItsOwnTimers) {
    // The new scene is created while the old one is still running its timer, so the two can't
    // share an address and comparing with the old pointer is meaningful.
    scene->scheduleOnce([&](float) { harness.director().replaceScene(Scene::create()); }, 0, "replace");
    Scene* old = scene.get();
    scene.reset();
    harness.step(2);
    EXPECT_NE(harness.scene(), old);
    harness.scene()->scheduleOnce([](float) { Director::getInstance().end(); }, 0, "end");
    harness.step(2);
    EXPECT_EQ(harness.scene(), nullptr);
}

} // namespace
