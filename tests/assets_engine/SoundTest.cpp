/*
 * Preloads each catalogued sound through the real mixer backend and checks that it decoded, then
 * plays one of them.
 */
#include "AssetCatalog.h"
#include "GameResources.h"
#include "engine/platform/Audio.h"
#include "engine/sdl/SdlMixerAudioBackend.h"

#include <memory>

namespace velmora::testing {
namespace {

using Device = engine::SdlMixerAudioBackend::Device;

TEST_F(GameResourcesTest, EverySoundDecodesThroughTheMixer) {
    engine::Audio& audio = engine::Audio::getInstance();
    const engine::SdlMixerAudioBackend& mixer =
        audio.setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
    const std::vector<std::string> names = soundNames();
    // Pins the size of the catalogue, so that an empty or shortened list cannot pass the loops
    // below unnoticed.
    ASSERT_EQ(names.size(), 20u);
    for (const std::string& name : names) {
        audio.preload("Audio/" + name + ".ogg");
    }
    // Checked after the preloads, because the backend opens its device on first use. Either kind
    // will do: decoding needs no sound card.
    ASSERT_TRUE(mixer.device() == Device::Real || mixer.device() == Device::Silent);
    for (const std::string& name : names) {
        EXPECT_TRUE(mixer.isLoaded("Audio/" + name + ".ogg")) << name;
    }
    audio.playEffect("Audio/star1.ogg");
    EXPECT_EQ(mixer.playingCount(), 1);
}

} // namespace
} // namespace velmora::testing
