/*
 * Walks a fixed list of sound names and hands each to the audio engine.
 */
#include "shell/AudioHelper.h"

#include "engine/platform/Audio.h"

namespace velmora {

void AudioHelper::preload() {
    engine::Audio& audio = engine::Audio::getInstance();
    for (std::string_view sound : kPreloadedSounds) {
        audio.preload(sound);
    }
}

} // namespace velmora
