// The fixture of the home scene tests: the headless game of the Classic tests with the home scene on
// screen, and its buttons where a finger finds them.
#pragma once

#include "HeadlessClassic.h"
#include "MessageRecorder.h"
#include "engine/draw/SpriteFrameCache.h"
#include "shell/HomeScene.h"
#include "shell/SimpleButton.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace velmora::testing {

class HomeTest : public ::testing::Test {
protected:
    explicit HomeTest(engine::Size designSize = {720, 1280}) : game(designSize) {}

    static void SetUpTestSuite() { loadGameResources(VELMORA_RESOURCES); }
    static void TearDownTestSuite() { unloadGameResources(); }

    HomeScene& startHome() {
        game.harness.runScene(HomeScene::create());
        EXPECT_NE(home(), nullptr);
        return *home();
    }
    HomeScene* home() const { return dynamic_cast<HomeScene*>(game.harness.scene()); }

    engine::Size visible() const { return engine::Director::getInstance().getVisibleSize(); }
    // The play buttons, top to bottom, and the row of small buttons by their offset from the centre.
    engine::Vec2 playButton(int index) const {
        return {0.5f * visible().width, HomeScene::kPlayButtons[index].height * visible().height};
    }
    engine::Vec2 smallButton(float x) const {
        return {0.5f * visible().width + x, HomeScene::kSmallButtonHeight * visible().height};
    }
    // The button of the scene standing at that point.
    SimpleButton* buttonAt(engine::Vec2 position) const {
        for (const auto& child : home()->getChildren()) {
            auto* button = dynamic_cast<SimpleButton*>(child.get());
            if (button && button->getPosition() == position) {
                return button;
            }
        }
        return nullptr;
    }

    // Whether the sprite shows that atlas frame.
    static bool shows(const engine::Sprite* sprite, const char* frame) {
        return sprite && sprite->getSpriteFrame() ==
                             engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    }

    int clicks() const {
        const std::vector<std::string> played = game.audio.played();
        return static_cast<int>(std::count(played.begin(), played.end(), SimpleButton::kDefaultSound));
    }

    HeadlessClassic game;
};

} // namespace velmora::testing
