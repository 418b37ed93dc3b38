/*
 * A 0.3 second move must land on exactly (10, 20) after 18 harness steps, tying together scene,
 * node, action and stepping.
 */
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

TEST(Smoke, Runs) {
    engine::testing::Harness h;
    auto scene = engine::Scene::create();
    h.runScene(scene);
    auto node = engine::Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveTo::create(0.3f, {10, 20}));
    h.step(18);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 20));
}
