#pragma once

#include "core/Telegram.h"
#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/NullRenderer.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace velmora {
class BaseScene;
}

namespace velmora::test {

// What the bus carried: the type, and for messages about a shape where it was at that moment.
struct Posted {
    int type = 0;
    void* payload = nullptr;
    engine::Vec2 shapePosition;
    float shapeScale = 0;
};

// A headless game world for the shell and tray tests: a harness stepping frames of 1/60 s with the
// null renderer, sounds recorded instead of played, settings in memory, the bus recorded, and every
// picture the tested nodes name registered as an in-memory frame (buttons 100 x 60, blocks 80 x 80,
// the mask 8 x 8).
class UiWorld : public ::testing::Test {
protected:
    static constexpr engine::Vec2 kCentre{360, 640};

    UiWorld();
    ~UiWorld() override;

    void SetUp() override;
    void TearDown() override;

    // A fresh BaseScene running in the harness.
    BaseScene& runBaseScene();

    std::vector<int> postedTypes() const;
    std::vector<Posted> postedOf(int type) const;
    int countPosted(int type) const;
    void clearPosted() { posted_.clear(); }

    std::vector<std::string> played() const { return audio_->played(); }
    void setSoundOn(bool on);

    std::unique_ptr<engine::testing::Harness> harness_;
    engine::NullRenderer renderer_;
    engine::RecordingAudioBackend* audio_ = nullptr;
    std::vector<Posted> posted_;

private:
    class Recorder;
    void registerFrames();

    std::unique_ptr<Recorder> recorder_;
};

} // namespace velmora::test
