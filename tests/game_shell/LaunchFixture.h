#pragma once

#include "MessageRecorder.h"
#include "core/MessageDispatcher.h"
#include "core/Telegram.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/NativeHostRegistry.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "shell/GameApp.h"
#include "shell/JniUtils.h"
#include "shell/LoadingScene.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace velmora::test {

// The scene the loading scene hands over to in these tests.
class NextScene : public engine::Scene {};

// Boots the real GameApp on the headless harness with the build's generated Resources, a recording
// audio backend and a native host that records when advertising is initialised.
class LaunchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::FileAccess::getInstance().resourceRoot();
        engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
        audio = &engine::Audio::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        auto host = std::make_unique<engine::NativeHostRegistry>();
        host->registerMethod({JniUtils::kHostClass, "initializeAD", "()V"},
                             [this](std::span<const engine::HostArgument>) {
                                 // The frame being run; the harness counts it when it ends.
                                 adInitialisedAtFrames.push_back(harness->frameCount() + 1);
                                 return engine::HostResult{};
                             });
        host->setErrorReport([](const engine::HostBridgeError&) {});
        engine::HostBridge::setInstance(std::move(host));
    }

    void TearDown() override {
        harness.reset();
        app.reset();
        engine::HostBridge::setInstance(nullptr);
        engine::Audio::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileAccess::getInstance().setResourceRoot(previousRoot_);
    }

    // Launches on a frame of the given size; the loading scene hands over to a NextScene.
    void launch(engine::Size frame = {720, 1280}) {
        harness.emplace(engine::Size{720, 1280}, frame);
        app = std::make_unique<GameApp>(7u);
        app->setNextSceneFactory([this] {
            ++nextScenesBuilt;
            return engine::makeRef<NextScene>();
        });
        ASSERT_TRUE(harness->launch(*app));
    }

    LoadingScene* loading() const { return dynamic_cast<LoadingScene*>(harness->scene()); }
    engine::Director& director() { return harness->director(); }

    std::unique_ptr<GameApp> app;
    std::optional<engine::testing::Harness> harness;
    engine::RecordingAudioBackend* audio = nullptr;
    std::vector<std::uint64_t> adInitialisedAtFrames;
    int nextScenesBuilt = 0;

private:
    std::filesystem::path previousRoot_;
};

} // namespace velmora::test
