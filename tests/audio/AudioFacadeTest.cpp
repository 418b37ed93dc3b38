/*
 * Checks the audio front end against a backend that writes down the calls it receives instead of
 * playing anything. Each test reaches the front end through its singleton, installs a recorder
 * where it needs one, and compares the recorded calls with what went in. The last test drives the
 * recorder directly, since other suites rely on its pause state.
 */
#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudioBackend.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace engine {
namespace {

using Kind = AudioCall::Kind;

class AudioFacadeTest : public ::testing::Test {
protected:
    // Drops the singleton together with its backend, so a recorder from one test is not still
    // installed in the next.
    void TearDown() override { Audio::destroyInstance(); }
};

TEST_F(AudioFacadeTest, WithoutBackendEveryCallIsIgnored) {
    Audio& audio = Audio::getInstance();
    audio.preload("Audio/clickBtn.ogg");
    audio.playEffect("Audio/clickBtn.ogg");
    audio.pauseAll();
    audio.resumeAll();
    audio.stopAll();
    audio.end();
    EXPECT_EQ(audio.backend(), nullptr);
}

TEST_F(AudioFacadeTest, ForwardsEveryCallInOrder) {
    // The front end takes ownership and hands back a reference of the backend's own type, which
    // stays good until the tear-down destroys the singleton.
    auto& recording = Audio::getInstance().setBackend(std::make_unique<RecordingAudioBackend>());
    Audio& audio = Audio::getInstance();
    audio.preload("Audio/good.ogg");
    audio.playEffect("Audio/good.ogg");
    audio.playEffect("Audio/bomb.ogg", 0.25f);
    audio.pauseAll();
    audio.resumeAll();
    audio.stopAll();
    audio.end();

    // The first effect was played without a volume, so its entry also pins the default of 1.
    const std::vector<AudioCall> expected = {
        {Kind::Preload, "Audio/good.ogg"},
        {Kind::PlayEffect, "Audio/good.ogg", 1.0f},
        {Kind::PlayEffect, "Audio/bomb.ogg", 0.25f},
        {Kind::PauseAll, {}},
        {Kind::ResumeAll, {}},
        {Kind::StopAll, {}},
        {Kind::End, {}},
    };
    EXPECT_EQ(recording.calls(), expected);
}

TEST_F(AudioFacadeTest, VolumeIsClampedAndEmptyPathsAreSkipped) {
    auto& recording = Audio::getInstance().setBackend(std::make_unique<RecordingAudioBackend>());
    Audio& audio = Audio::getInstance();
    audio.playEffect("a.ogg", 3.0f);
    audio.playEffect("b.ogg", -1.0f);
    // Not-a-number compares false with everything, so a plain pair of comparisons could let it
    // through; it has to end up as 0.
    audio.playEffect("c.ogg", std::nanf(""));
    audio.playEffect("");
    audio.preload("");

    // Five calls went in and three come out: the two with an empty path never reach the backend.
    // The size is asserted first because the entries are indexed below.
    ASSERT_EQ(recording.calls().size(), 3u);
    EXPECT_EQ(recording.calls()[0].volume, 1.0f);
    EXPECT_EQ(recording.calls()[1].volume, 0.0f);
    EXPECT_EQ(recording.calls()[2].volume, 0.0f);
}

TEST_F(AudioFacadeTest, RecordingBackendTracksPause) {
    RecordingAudioBackend recording;
    recording.pauseAll();
    EXPECT_TRUE(recording.paused());
    recording.resumeAll();
    EXPECT_FALSE(recording.paused());
    // Pausing again and then stopping shows that a stop lifts the pause as well, while the count
    // still holds both pauses.
    recording.pauseAll();
    recording.stopAll();
    EXPECT_FALSE(recording.paused());
    EXPECT_EQ(recording.count(Kind::PauseAll), 2u);
}

} // namespace
} // namespace engine
