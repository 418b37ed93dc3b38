/*
 * Sets up the surroundings a game effect needs and takes them down in a fixed order, so tests in
 * one process don't see each other's state. Atlases are loaded once for a suite, while settings,
 * audio and the scene are new for each test. At the end the pool goes first, then the scene's
 * children, the harness and last the singletons they used.
 */
#pragma once

#include "MessageRecorder.h"
#include "core/MessageDispatcher.h"
#include "effects/ClearParticlePool.h"
#include "engine/draw/BitmapFont.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/MemorySettingsBackend.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/skeletal/ArmatureDataStore.h"
#include "engine/testing/Harness.h"
#include "shell/UserData.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace velmora::testing_effects {

// The build's generated resources with every atlas loaded (once per test suite), a running scene
// stepped in frames of 1/60 s, user data in memory and an audio backend that records.
class GameSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Comes before the loop because the atlas names passed below are relative to this root.
        useResourceRoot(VELMORA_RESOURCES);
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(VELMORA_RESOURCES) + "/Textures")) {
            if (entry.path().extension() == ".plist") {
                engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
                    "Textures/" + entry.path().filename().string());
            }
        }
    }
    static void TearDownTestSuite() {
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::BitmapFontCache::destroyInstance();
    }
    static void useResourceRoot(const std::string& root) {
        engine::FileAccess::getInstance().setResourceRoot(root);
    }

    GameSceneTest() {
        // An empty store in place before a derived fixture or test body runs, so user data from an
        // earlier test can't show up.
        engine::SettingsStore::getInstance().setBackend(std::make_unique<engine::MemorySettingsBackend>());
        harness_.runScene(scene_);
    }
    ~GameSceneTest() override {
        ClearParticlePool::destroyInstance();
        // Emptied, and one more frame run, while the singletons still exist.
        scene_->removeAllChildren();
        harness_.step();
    }
    // The root belongs to the whole process and is set just once per suite, so a test that changed
    // it must not leave it changed.
    void TearDown() override { useResourceRoot(VELMORA_RESOURCES); }

    static void setSoundOn(bool on) { UserData::getInstance()->setSoundOn(on); }

    // Torn down last: the harness destroys the scene before the singletons go.
    struct Singletons {
        ~Singletons() {
            engine::ArmatureDataStore::destroyInstance();
            engine::Audio::destroyInstance();
            UserData::destroyInstance();
            MessageDispatcher::destroyInstance();
            engine::SettingsStore::getInstance().setBackend(nullptr);
        }
    } singletons_;
    // Refers to the backend that Audio owns, so it is valid until Audio is destroyed.
    engine::RecordingAudioBackend& audio_ =
        engine::Audio::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    engine::testing::Harness harness_;
    engine::RefPtr<engine::Scene> scene_ = engine::Scene::create();
};

} // namespace velmora::testing_effects
