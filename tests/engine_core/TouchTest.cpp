/*
 * Checks who hears a touch or key, in which order, and in which coordinates. The helpers build
 * listeners that write into one shared log, bind them to nodes of a running scene, and let the
 * harness feed input through the director's dispatcher; each test then compares the log with the
 * exact expected sequence. The return value of the began callback decides whether a listener
 * follows the touch further. Several tests change nodes or listeners from inside a callback, while
 * the dispatch is still under way.
 */
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Touches : public ::testing::Test {
protected:
    // The scene has to run before input is sent, since listeners of nodes that do not run are
    // skipped.
    void SetUp() override {
        scene = Scene::create();
        harness.runScene(scene);
    }

    // A listener that logs "<name> <phase>" and claims (and swallows) as told.
    RefPtr<TouchListener> listener(const std::string& name, bool claims = false, bool swallows = false) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallows);
        // The name and the claim are captured by value because the callback outlives this call;
        // the return value is the claim itself.
        l->onTouchBegan = [this, name, claims](const Touch&) {
            log.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [this, name](const Touch&) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](const Touch&) { log.push_back(name + " cancelled"); };
        return l;
    }
    // The parent keeps the node alive, so callers may drop the result. Among siblings with equal z
    // the one added later is in front and is asked first.
    RefPtr<Node> nodeWith(const RefPtr<TouchListener>& l, Node* parent, int z = 0) {
        auto node = Node::create();
        parent->addChild(node, z);
        dispatcher().addListener(l, node.get());
        return node;
    }
    EventDispatcher& dispatcher() { return harness.director().getEventDispatcher(); }

    // Declared before the harness and so destroyed after it, which keeps the log valid for
    // callbacks as long as the harness exists.
    std::vector<std::string> log;
    engine::testing::Harness harness;
    RefPtr<Scene> scene;
};

// Fixed priorities below zero go first in ascending order (-3, -1), then the scene front to back,
// then 1 and 2. The child at z -1 lies behind its parent, the child at z 0 in front of it, and
// "back" comes last as the earliest sibling at z 0.
TEST_F(Touches, AsksFrontToBackThenFixedPriorities) {
    auto back = nodeWith(listener("back"), scene.get());
    auto parent = nodeWith(listener("parent"), scene.get());
    auto front = nodeWith(listener("front"), scene.get(), 5);
    nodeWith(listener("under parent"), parent.get(), -1);
    nodeWith(listener("over parent"), parent.get(), 0);
    dispatcher().addListenerWithFixedPriority(listener("fixed -1"), -1);
    dispatcher().addListenerWithFixedPriority(listener("fixed 2"), 2);
    dispatcher().addListenerWithFixedPriority(listener("fixed -3"), -3);
    dispatcher().addListenerWithFixedPriority(listener("fixed 1"), 1);

    harness.tap({1, 1});
    EXPECT_THAT(log, ElementsAre("fixed -3 began", "fixed -1 began", "front began", "over parent began",
                                 "parent began", "under parent began", "back began", "fixed 1 began",
                                 "fixed 2 began"));
}

// The front listener swallows, so "middle" and "back" are not even asked. A drag in 2 steps gives
// two moves.
TEST_F(Touches, ASwallowingClaimStopsTheTouchAndOnlyTheClaimerFollowsIt) {
    nodeWith(listener("back", true), scene.get());
    nodeWith(listener("middle"), scene.get());
    nodeWith(listener("front", true, true), scene.get());
    harness.drag({0, 0}, {10, 10}, 2);
    EXPECT_THAT(log, ElementsAre("front began", "front moved", "front moved", "front ended"));
}

// "middle" is asked but returns false, so it misses the end, while both claimers get it in the
// order they were asked.
TEST_F(Touches, AClaimWithoutSwallowLetsTheTouchThroughAndEveryClaimerFollowsIt) {
    nodeWith(listener("back", true), scene.get());
    nodeWith(listener("middle"), scene.get());
    nodeWith(listener("front", true), scene.get());
    harness.tap({0, 0});
    EXPECT_THAT(log, ElementsAre("front began", "middle began", "back began", "front ended", "back ended"));
}

// Visibility does not matter to the dispatcher, but running does: the node detached without
// cleanup stays silent, as does the listener that is disabled after registration.
TEST_F(Touches, ListenersOfHiddenNodesAreAskedButNotThoseOfNodesThatDoNotRun) {
    auto hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    scene->addChild(hiddenParent);
    nodeWith(listener("hidden child"), hiddenParent.get());
    auto detached = nodeWith(listener("detached"), scene.get());
    detached->removeFromParent(false);
    auto disabled = listener("disabled");
    nodeWith(disabled, scene.get());
    disabled->setEnabled(false);
    harness.tap({0, 0});
    EXPECT_THAT(log, ElementsAre("hidden child began"));
}

// The killer sits at z 1 and is asked before the victim. The local reference keeps the victim
// alive, so its silence comes from the removal and not from destruction. The second tap shows that
// the removal lasts.
TEST_F(Touches, TheListenerOfARemovedNodeIsNeverCalled) {
    auto victim = nodeWith(listener("victim", true), scene.get());
    auto killer = listener("killer");
    killer->onTouchBegan = [&](const Touch&) {
        log.push_back("killer began");
        victim->removeFromParent(true);
        return false;
    };
    nodeWith(killer, scene.get(), 1);
    harness.tap({0, 0});
    harness.tap({0, 0});
    EXPECT_THAT(log, ElementsAre("killer began", "killer began"));
    EXPECT_EQ(victim->getParent(), nullptr);
}

// Removal ends the claim without a cancelled call: neither the move, the release nor a
// cancellation reaches the log.
TEST_F(Touches, AClaimerRemovedMidTouchHearsNothingMore) {
    auto claimer = nodeWith(listener("claimer", true), scene.get());
    harness.touchDown({0, 0});
    claimer->removeFromParent();
    harness.touchMove({1, 1});
    harness.touchUp({1, 1});
    EXPECT_THAT(log, ElementsAre("claimer began"));
}

TEST_F(Touches, AListenerAddedDuringADispatchIsFirstAskedOnTheNextTouch) {
    auto adder = listener("adder");
    adder->onTouchBegan = [&](const Touch&) {
        log.push_back("adder began");
        // True only while the adder is the sole child, so later touches add nothing more. The new
        // node is in front, hence "added began" leads on the second tap.
        if (scene->getChildrenCount() == 1) {
            nodeWith(listener("added"), scene.get());
        }
        return false;
    };
    nodeWith(adder, scene.get());
    harness.tap({0, 0});
    EXPECT_THAT(log, ElementsAre("adder began"));
    harness.tap({0, 0});
    EXPECT_THAT(log, ElementsAre("adder began", "added began", "adder began"));
}

// The remover was added last, so it is asked first and can take out "later" before its turn comes.
TEST_F(Touches, ARemovedListenerIsNotAskedAgainInTheSameDispatch) {
    auto later = listener("later");
    auto remover = listener("remover");
    remover->onTouchBegan = [&](const Touch&) {
        log.push_back("remover began");
        dispatcher().removeListener(later.get());
        return false;
    };
    nodeWith(later, scene.get());
    nodeWith(remover, scene.get());
    harness.tap({0, 0});
    EXPECT_THAT(log, ElementsAre("remover began"));
    EXPECT_FALSE(later->isRegistered());
}

TEST_F(Touches, LocationsAreInDesignUnits) {
    std::vector<Touch> seen;
    auto l = TouchListener::create();
    l->onTouchBegan = [&](const Touch& t) {
        seen.push_back(t);
        // Without this claim the move would not be delivered and only one touch would be recorded.
        return true;
    };
    l->onTouchMoved = [&](const Touch& t) { seen.push_back(t); };
    nodeWith(l, scene.get());
    harness.touchDown({100, 200});
    harness.touchMove({110, 190});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].getLocation(), Vec2(110, 190));
    EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(100, 200));
    EXPECT_EQ(seen[1].getStartLocation(), Vec2(100, 200));
    // The delta is current minus previous: (110 - 100, 190 - 200) = (10, -10).
    EXPECT_EQ(seen[1].getDelta(), Vec2(10, -10));
}

// The design size is twice the window size and y is flipped: x = 90 * 2 = 180, y = (640 - 160) * 2
// = 960.
TEST(TouchLocations, WindowPointsAreConvertedThroughTheView) {
    engine::testing::Harness scaled({720, 1280}, {360, 640});
    auto s = Scene::create();
    scaled.runScene(s);
    Vec2 seen{-1, -1};
    auto l = TouchListener::create();
    l->onTouchBegan = [&](const Touch& t) {
        seen = t.getLocation();
        return false;
    };
    scaled.director().getEventDispatcher().addListener(l, s.get());
    scaled.touchInWindow(TouchPhase::Began, {90, 160});
    EXPECT_EQ(seen, Vec2(180, 960));
}

// Finger 7 goes down and up while the first finger is still held, and the listener hears neither
// event. Its own touch still ends normally afterwards.
TEST_F(Touches, OneFingerAtATime) {
    nodeWith(listener("only", true), scene.get());
    harness.touchDown({0, 0});
    harness.director().pushTouch(TouchPhase::Began, 7, {5, 5});
    harness.director().pushTouch(TouchPhase::Ended, 7, {5, 5});
    harness.step();
    harness.touchUp({0, 0});
    EXPECT_THAT(log, ElementsAre("only began", "only ended"));
}

// Touch and key listeners are served separately, so the touch listener on the same scene logs
// nothing.
TEST_F(Touches, TheBackKeyReachesKeyListenersAsPressThenRelease) {
    std::vector<std::string> keys;
    auto keyListener = KeyListener::create();
    keyListener->onKeyPressed = [&](KeyCode k) { keys.push_back(k == KeyCode::Back ? "back down" : "?"); };
    keyListener->onKeyReleased = [&](KeyCode k) { keys.push_back(k == KeyCode::Back ? "back up" : "?"); };
    dispatcher().addListener(keyListener, scene.get());
    nodeWith(listener("touch only"), scene.get());
    harness.pressBack();
    EXPECT_THAT(keys, ElementsAre("back down", "back up"));
    EXPECT_THAT(log, IsEmpty());
}

// The first registration wins: one tap gives one call, and the listener stays bound to its node
// instead of moving to the fixed priority.
TEST_F(Touches, RegisteringTwiceIsRefused) {
    auto l = listener("twice");
    auto node = nodeWith(l, scene.get());
    dispatcher().addListenerWithFixedPriority(l, 1);
    harness.tap({0, 0});
    EXPECT_THAT(log, ElementsAre("twice began"));
    EXPECT_EQ(l->getNode(), node.get());
}

} // namespace
