/*
 * Runs the mixer backend on real files with SDL's dummy driver and follows its life: closed until
 * first used, open while sounds load and play, closed again after the end call. The fixture sets
 * the driver and the resource root before the backend is touched, which works because constructing
 * it opens nothing. The last test swaps in a driver that does not exist to reach the fallback to
 * silence.
 */
#include "engine/sdl/SdlMixerAudioBackend.h"

#include "engine/platform/FileAccess.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

using Device = SdlMixerAudioBackend::Device;

const std::string kTone = "tone.ogg";

// The test machines have no sound card: every test runs on SDL's silent driver, which still
// mixes in real time, so playing and pausing can be observed.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the first sound call, since that is when the device is opened. The
        // final 1 replaces any value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FileAccess::getInstance().setResourceRoot(VELMORA_TEST_DATA);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        FileAccess::getInstance().setResourceRoot(previousRoot);
    }

    // Initialised while the fixture is constructed, which is before the set-up changes the root,
    // so it holds the earlier one.
    const std::filesystem::path previousRoot = FileAccess::getInstance().resourceRoot();
    // A new backend for each test, so no loaded sound or open device carries over.
    SdlMixerAudioBackend audio;
};

TEST_F(SdlMixerAudioBackendTest, OpensOnFirstUseAndDecodesOgg) {
    EXPECT_EQ(audio.device(), Device::Closed);
    audio.preload(kTone);
    EXPECT_NE(audio.device(), Device::Closed);
    EXPECT_NE(audio.device(), Device::Unavailable);
    EXPECT_TRUE(audio.isLoaded(kTone));
}

TEST_F(SdlMixerAudioBackendTest, MissingOrBrokenSoundsAreSkippedQuietly) {
    ::testing::internal::CaptureStderr();
    audio.preload("Audio/none.ogg");
    audio.playEffect("Audio/none.ogg", 1.0f);
    audio.preload("broken.ogg");
    audio.playEffect("broken.ogg", 1.0f);
    // The two paths here and below name a directory, one relative and one in full. Opening a
    // directory can succeed where reading it fails, so they are tried apart from the missing file.
    audio.playEffect(".", 1.0f);
    audio.playEffect(VELMORA_TEST_DATA, 1.0f);
    // Quiet means that nothing at all is written to the error stream, not even for the file that
    // exists but cannot be decoded.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(audio.isLoaded("Audio/none.ogg"));
    EXPECT_FALSE(audio.isLoaded("broken.ogg"));
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(SdlMixerAudioBackendTest, PlaysPausesResumesAndStops) {
    audio.playEffect(kTone, 1.0f); // not preloaded: loaded on the spot
    // The same sound again while the first still plays: the two overlap and count as 2 instead of
    // one replacing the other.
    audio.playEffect(kTone, 0.5f);
    EXPECT_EQ(audio.playingCount(), 2);

    audio.pauseAll();
    EXPECT_EQ(audio.pausedCount(), 2);
    audio.resumeAll();
    EXPECT_EQ(audio.pausedCount(), 0);
    EXPECT_EQ(audio.playingCount(), 2);

    audio.stopAll();
    EXPECT_EQ(audio.playingCount(), 0);
    // Stopping ends playback only. The decoded sound stays loaded and can be played again without
    // reading the file; it takes the end call to release it.
    EXPECT_TRUE(audio.isLoaded(kTone));
}

TEST_F(SdlMixerAudioBackendTest, EndReleasesEverythingAndALaterCallStartsAfresh) {
    audio.playEffect(kTone, 1.0f);
    audio.end();
    EXPECT_EQ(audio.device(), Device::Closed);
    EXPECT_FALSE(audio.isLoaded(kTone));
    audio.stopAll(); // ended: nothing to do, and no device is reopened for it
    EXPECT_EQ(audio.device(), Device::Closed);

    audio.playEffect(kTone, 1.0f);
    EXPECT_EQ(audio.playingCount(), 1);
}

TEST_F(SdlMixerAudioBackendTest, WithoutADeviceFallsBackToSilenceAndSaysSoOnce) {
    // Overrides the driver chosen in the set-up. The backend has not opened yet, so this is the
    // value it will see; the tear-down unsets it.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

    ::testing::internal::CaptureStderr();
    audio.playEffect(kTone, 1.0f);
    // Ending closes the device, so the next play has to open it and fail a second time. This is
    // what puts the "once" to the test.
    audio.end();
    audio.playEffect(kTone, 1.0f);
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(audio.device(), Device::Silent);
    EXPECT_EQ(audio.playingCount(), 1);
    const auto first = said.find("no audio device");
    ASSERT_NE(first, std::string::npos) << said;
    // Searches again from one past the first hit, so a repeated message would be found.
    EXPECT_EQ(said.find("no audio device", first + 1), std::string::npos) << said;
}

} // namespace
} // namespace engine
