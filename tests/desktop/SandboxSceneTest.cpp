/*
 * Runs the sandbox scene without a window or sound device and counts the messages its play sends
 * out. The process-wide services get in-memory or recording backends first, then the atlases are
 * loaded, then the scene runs for twelve simulated seconds on the harness. Counter hears the
 * results through the MessageDispatcher, so the test judges the play by its messages and not by
 * the scene's inner state.
 */
#include "SandboxScene.h"

#include "core/BlockPool.h"
#include "core/IMessageHandler.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "core/PlaceBoard.h"
#include "core/ShapeConfig.h"
#include "core/TouchBoard.h"
#include "engine/draw/NullRenderer.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/MemorySettingsBackend.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/testing/Harness.h"
#include "shell/UserData.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace velmora::desktop {
namespace {

class Counter : public IMessageHandler {
public:
    Counter() { MessageDispatcher::getInstance()->attach(this); }
    bool handleMessage(const Telegram& telegram) override {
        // The comparison yields 0 or 1, so a message of another type leaves both counts as they
        // are.
        placed += telegram.type == MSG_SHAPE_PLACED;
        refused += telegram.type == MSG_PLACE_FAILED;
        return true;
    }
    int placed = 0;
    int refused = 0;
};

// The sandbox with the generated atlases, played by its own scripted finger through the engine's
// touch input.
TEST(SandboxSceneTest, TheScriptedFingerPlacesPiecesAndTheTrayIsDealtAgain) {
    // A fixed seed makes std::rand give the same sequence on each run, so a failure can be
    // repeated.
    std::srand(11);
    engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
    engine::SettingsStore::getInstance().setBackend(std::make_unique<engine::MemorySettingsBackend>());
    engine::Audio::getInstance()->setBackend(std::make_unique<engine::RecordingAudioBackend>());
    {
        // The inner block ends the scene and the harness before the singletons below are
        // destroyed.
        engine::testing::Harness harness;
        engine::NullRenderer renderer;
        harness.director().setRenderer(&renderer);
        for (const char* atlas :
             {"Textures/common-0", "Textures/game-0", "Textures/game-1", "Textures/game-2"}) {
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
                std::string(atlas) + ".plist", std::string(atlas) + ".png"));
        }
        // Attached before the scene runs, so the count takes in the first piece too.
        Counter counter;
        engine::RefPtr<SandboxScene> scene = SandboxScene::create(true);
        ASSERT_TRUE(scene);
        harness.runScene(scene);
        EXPECT_GT(scene->getBoard()->getBlockCount(), 0);
        EXPECT_FALSE(scene->getTray()->isAllEmpty());

        harness.stepSeconds(12);
        EXPECT_GE(counter.placed, 4); // more than one group: the tray was dealt again
        EXPECT_EQ(counter.refused, 0);
        EXPECT_GT(renderer.framesRendered(), 0);
    }
    // Singletons outlive a test; destroying them keeps this scene's state and atlases from
    // reaching the next test in the process.
    BlockPool::destroyInstance();
    ShapeConfig::destroyInstance();
    UserData::destroyInstance();
    MessageDispatcher::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::Audio::destroyInstance();
    engine::SettingsStore::getInstance().setBackend(nullptr);
}

} // namespace
} // namespace velmora::desktop
