/*
 * Checks the node tree through a shared log: recording nodes write a line when they enter, exit,
 * are drawn or are destroyed, and each test compares the lines with the expected order. Drawing is
 * tested by visiting a root directly, without a running scene, while entering and exiting need a
 * scene that the harness runs. Much of the care goes into who holds the last reference, since that
 * decides whether a removal also destroys the node.
 */
#include "TestNodes.h"
#include "engine/draw/DrawQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::Node;
using engine::RefPtr;
using engine::Scene;
using engine::test::RecordingNode;
using ::testing::ElementsAre;

namespace {

class NodeTree : public ::testing::Test {
protected:
    // Clears the log first, so lines from earlier calls do not mix in, and returns a copy that
    // later logging can't change.
    std::vector<std::string> drawOrder(Node& root) {
        log.clear();
        engine::DrawQueue queue;
        root.visit(queue, engine::AffineTransform::identity());
        return log;
    }
    RefPtr<RecordingNode> make(const std::string& name) { return RecordingNode::create(log, name); }

    std::vector<std::string> log; // outlives the harness, which destroys the scenes
    engine::testing::Harness harness;
};

TEST_F(NodeTree, DrawsByZThenInsertionWithNegativeChildrenBeforeTheParent) {
    auto root = make("root");
    root->addChild(make("a"), 0);
    root->addChild(make("b"), -1);
    root->addChild(make("c"), 2);
    root->addChild(make("d"), 0);
    root->addChild(make("e"), -1);
    auto f = make("f");
    root->getChildByName("a")->addChild(f, -5);
    root->getChildByName("a")->addChild(make("g"), 1);

    // Negative children come before their own parent, the others after it, and equal z keeps
    // insertion order. The z of f counts only within a, so -5 puts it just before a and not ahead
    // of b and e.
    EXPECT_THAT(drawOrder(*root), ElementsAre("b", "e", "root", "f", "a", "g", "d", "c"));
}

TEST_F(NodeTree, ReorderMovesBehindEqualSiblingsAndHiddenSubtreesAreSkipped) {
    auto root = make("root");
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    root->addChild(a);
    root->addChild(b);
    root->addChild(c);
    a->setLocalZOrder(0); // same z again: now drawn after b and c
    EXPECT_THAT(drawOrder(*root), ElementsAre("root", "b", "c", "a"));
    // A z of -1 moves c ahead of the root itself, and the child list is kept in the same order, so
    // c is also its front.
    root->reorderChild(c.get(), -1);
    EXPECT_THAT(drawOrder(*root), ElementsAre("c", "root", "b", "a"));
    EXPECT_EQ(root->getChildren().front(), c.get());

    b->addChild(make("under b"));
    b->setVisible(false);
    EXPECT_THAT(drawOrder(*root), ElementsAre("c", "root", "a"));
}

TEST_F(NodeTree, LooksUpChildrenAndRefusesCyclesAndSecondParents) {
    auto root = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    root->addChild(child, 0, "child");
    child->addChild(grandchild);
    child->setTag(7);

    EXPECT_EQ(root->getChildByName("child"), child.get());
    EXPECT_EQ(root->getChildByTag(7), child.get());
    EXPECT_EQ(root->getChildByName("nobody"), nullptr);
    EXPECT_TRUE(root->isAncestorOf(grandchild.get()));

    // Each of these four calls is refused and leaves the tree as it was: root still has one child
    // and no parent.
    grandchild->addChild(root);     // would make a cycle
    root->addChild(grandchild);     // already has a parent
    root->addChild(root.get());     // itself
    root->addChild(RefPtr<Node>()); // null
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(grandchild->getParent(), child.get());
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(NodeTree, EntersAndExitsWithTheRunningSceneTree) {
    auto scene = Scene::create();
    harness.runScene(scene);
    auto parent = make("parent");
    auto child = make("child");
    parent->addChild(child);
    EXPECT_FALSE(parent->isRunning());

    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    EXPECT_THAT(log, ElementsAre("enter parent", "enter child"));

    log.clear();
    // Removed without cleanup and still held by the test, so both nodes exit but neither is
    // destroyed, and the same pair can enter again below.
    parent->removeFromParent(false);
    EXPECT_FALSE(child->isRunning());
    EXPECT_THAT(log, ElementsAre("exit parent", "exit child"));

    log.clear();
    scene->addChild(parent);
    parent->removeChild(child.get());
    EXPECT_THAT(log, ElementsAre("enter parent", "enter child", "exit child"));
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTree, RemovalsInAnyOrderKeepTheRestInDrawOrder) {
    auto root = make("root");
    std::vector<RefPtr<RecordingNode>> kids;
    for (int i = 0; i < 12; ++i) {
        kids.push_back(make(std::to_string(i)));
        root->addChild(kids.back(), i % 3 - 1); // z -1, 0, 1 in turn
    }
    for (int i : {0, 11, 5, 6, 7, 3, 9}) {
        // The nodes stay alive in kids, so removing number 5 again and asking number 7 for its
        // parent remain valid. Left over are 1, 4 and 10 at z 0 and 2 and 8 at z 1. Then "new"
        // joins z 0, 4 moves to -1, and 1 goes behind 2 and 8.
        kids[static_cast<std::size_t>(i)]->removeFromParent();
    }
    root->removeChild(kids[5].get()); // already gone: nothing happens
    root->addChild(make("new"), 0);
    kids[4]->setLocalZOrder(-1);
    root->reorderChild(kids[1].get(), 1);

    EXPECT_EQ(root->getChildrenCount(), 6u);
    EXPECT_THAT(drawOrder(*root), ElementsAre("4", "root", "10", "new", "2", "8", "1"));
    std::vector<std::string> names;
    for (const RefPtr<Node>& child : root->getChildren()) {
        names.push_back(child->getName());
    }
    EXPECT_THAT(names, ElementsAre("4", "10", "new", "2", "8", "1"));
    EXPECT_EQ(root->getChildByName("7"), nullptr);
    EXPECT_EQ(kids[7]->getParent(), nullptr);
}

// Exits and cleanups that take siblings away or add new ones: every child still exits once and
// none is skipped.
TEST_F(NodeTree, ChildrenThatChangeTheirSiblingsOnExitLeaveTheWalkWhole) {
    class Meddler : public RecordingNode {
    public:
        using RecordingNode::RecordingNode;
        // Changes the sibling list while the parent is walking it: one child disappears from
        // behind the current position and a new one lands at the front, which shifts all the
        // others. A walk by plain index or iterator could skip or repeat a child here.
        void onExit() override {
            RecordingNode::onExit();
            if (auto* parent = getParent()) {
                if (Node* victim = parent->getChildByName("c")) {
                    victim->removeFromParent();
                }
                parent->addChild(Node::create(), -3);
                EXPECT_FALSE(parent->getChildren().empty());
                EXPECT_NE(parent->getChildren().front(), nullptr);
            }
        }
    };
    auto scene = Scene::create();
    harness.runScene(scene);
    auto parent = make("parent");
    auto meddler = engine::makeRef<Meddler>(log);
    meddler->setName("a");
    parent->addChild(meddler);
    parent->addChild(make("b"));
    parent->addChild(make("c"));
    parent->addChild(make("d"));
    scene->addChild(parent);

    log.clear();
    parent->removeFromParent(false);
    EXPECT_THAT(log, ElementsAre("exit parent", "exit a", "exit c", "destroyed c", "exit b", "exit d"));
    // Left are a, b, d and the node added by the meddler. That node is a plain one, so it has no
    // lines in the log.
    EXPECT_EQ(parent->getChildrenCount(), 4u);

    log.clear();
    scene->addChild(parent);
    parent->removeAllChildren();
    EXPECT_THAT(log,
                ElementsAre("enter parent", "enter a", "enter b", "enter d", "exit a", "exit b", "exit d"));
    EXPECT_EQ(parent->getChildrenCount(), 1u); // the node added during the removal stays
}

TEST_F(NodeTree, RemovingTheLastReferenceDestroysTheSubtree) {
    auto root = Node::create();
    root->addChild(make("a"));
    root->getChildByName("a")->addChild(make("b"));
    // The parent holds the only references, since those from make() ended with their statements.
    // Destroying a then releases b, so a is logged first.
    root->removeAllChildren();
    EXPECT_THAT(log, ElementsAre("destroyed a", "destroyed b"));
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTree, OpacityAndColourReachChildrenOnlyWhenCascading) {
    auto parent = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(200);

    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B::white());

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Channels are multiplied and divided by 255 in whole numbers: 200 * 128 / 255 gives 100. The
    // child's own colour is white, so it shows the parent's colour unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{255, 0, 128}));
    // The child does not cascade, so the grandchild keeps its own values.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);

    child->setCascadeOpacityEnabled(true);
    // The grandchild follows the child's displayed 100, not its own setting of 200, and is updated
    // as soon as cascading is switched on.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200 * 128 / 255);
}

} // namespace
