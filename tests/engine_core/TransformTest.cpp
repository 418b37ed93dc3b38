/*
 * Pins down how position, anchor, content size, scale and rotation combine when points move
 * between a node's own space and world space. Points go through the conversion methods and are
 * compared with hand-computed results. Nested nodes are also converted there and back, so both
 * directions must agree.
 */
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using engine::Node;
using engine::Vec2;

namespace {

// Rotation brings in sine and cosine rounding, so points are compared with a small tolerance
// instead of exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class Transform : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

// The anchor lies (50, 25) inside the box, so the box origin lands at (200 - 50, 300 - 25) = (150,
// 275).
TEST_F(Transform, AnchorPointOfTheContentBoxSitsAtThePosition) {
    auto node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    expectNear(node->convertToWorldSpace({0, 0}), {150, 275});
    expectNear(node->convertToWorldSpace({50, 25}), {200, 300});
    EXPECT_EQ(node->getBoundingBox(), engine::Rect(150, 275, 100, 50));
}

TEST_F(Transform, PlainNodesHaveTheirOriginAtTheirPosition) {
    auto node = Node::create();
    node->setPosition(10, 20);
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(node->getContentSize(), engine::Size(0, 0));
    expectNear(node->convertToWorldSpace({0, 0}), {10, 20});
}

TEST_F(Transform, PositiveRotationTurnsClockwise) {
    auto node = Node::create();
    node->setRotation(90);
    // A point to the right of the origin ends up below it (y is up).
    expectNear(node->convertToWorldSpace({10, 0}), {0, -10});
    expectNear(node->convertToWorldSpace({0, 10}), {10, 0});
}

TEST_F(Transform, NestedAnchorScaleAndRotationCompose) {
    auto parent = Node::create();
    parent->setContentSize({200, 100});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(360, 640);
    parent->setScale(2.0f);
    parent->setRotation(90);

    auto child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({1, 0});
    child->setPosition(100, 50); // the parent's centre
    child->setScale(0.5f, 3.0f);
    parent->addChild(child);

    // Child (0, 0) is 10 units left of the parent's centre in parent space (anchor (1, 0) scaled 0.5).
    // Scaled 2 → 20 left; rotated 90 clockwise → 20 up.
    expectNear(child->convertToWorldSpace({0, 0}), {360, 660});
    // Child (20, 10): at the parent's centre, 30 up in parent space → 60 up → 60 right.
    expectNear(child->convertToWorldSpace({20, 10}), {420, 640});

    // The round trip must give back the same point, also for points outside the child's 20 x 10
    // box.
    for (Vec2 local : {Vec2{0, 0}, Vec2{3, 7}, Vec2{-12.5f, 40}}) {
        expectNear(child->convertToNodeSpace(child->convertToWorldSpace(local)), local);
    }
    // The parent's position is where its anchor sits, which is half of 200 x 100 in its own space.
    expectNear(parent->convertToNodeSpace({360, 640}), {100, 50});
}

// A quarter turn swaps 40 x 20 into 20 x 40, and the centre stays put because the anchor is the
// centre.
TEST_F(Transform, BoundingBoxOfARotatedNodeEnclosesIt) {
    auto node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    node->setRotation(90);
    const engine::Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 40, 1e-3f);
    EXPECT_NEAR(box.midX(), 100, 1e-3f);
    EXPECT_NEAR(box.midY(), 100, 1e-3f);
}

// A scale of zero has no inverse, so no particular point is expected back, only finite numbers.
TEST_F(Transform, ADegenerateScaleConvertsWithoutFaulting) {
    auto node = Node::create();
    node->setScale(0);
    node->setPosition(5, 5);
    const Vec2 local = node->convertToNodeSpace({10, 10});
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
}

} // namespace
