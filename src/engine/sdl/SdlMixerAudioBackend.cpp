/*
 * Plays sound effects through SDL_mixer, opening the device when a sound is first preloaded or
 * played. Both paths go through ensureOpen and then chunkFor, which loads each path once and
 * caches the result. The device state decides what the other calls may do: pausing, resuming and
 * stopping touch the mixer only when it is open. Calling end returns the state to Closed, from
 * which the next sound opens the device afresh.
 */
#include "engine/sdl/SdlMixerAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/FileAccess.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// Enough for every effect of a busy move to overlap.
constexpr int kMixingChannels = 24;

bool initAudioSubsystem() {
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

bool openMixer() {
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        return false;
    }
    Mix_AllocateChannels(kMixingChannels);
    return true;
}

} // namespace

void SdlMixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    end();
}

bool SdlMixerAudioBackend::ensureOpen() {
    if (device_ == Device::Closed) {
        // On success openDevice has already set device_ to Real or Silent, and that value is kept.
        // Unavailable is not Closed, so a failed opening is not tried again for each sound, only
        // after end.
        device_ = openDevice() ? device_ : Device::Unavailable;
    }
    return device_ == Device::Real || device_ == Device::Silent;
}

bool SdlMixerAudioBackend::openDevice() {
    Mix_Init(MIX_INIT_OGG);
    if (initAudioSubsystem() && openMixer()) {
        device_ = Device::Real;
        return true;
    }
    // Copied before the calls below, which may replace SDL's error text.
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);

    // SDL picks the audio driver when the subsystem starts, so it was shut down above and is
    // started again under this hint. The override priority lets it win over a driver set in the
    // environment. The hint is reset afterwards so that a later opening tries the real device
    // first.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool silent = initAudioSubsystem() && openMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!fallbackReported_) {
        fallbackReported_ = true;
        logWarning(silent ? "no audio device (" + reason + "); sound plays on a silent device"
                          : "no audio device (" + reason + "); sound is off");
    }
    if (!silent) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Mix_Quit();
        return false;
    }
    device_ = Device::Silent;
    return true;
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& path) {
    if (auto found = chunks_.find(path); found != chunks_.end()) {
        return found->second.get();
    }
    Chunk chunk;
    if (FileAccess::getInstance().isFile(path)) {
        chunk.reset(Mix_LoadWAV(FileAccess::getInstance().fullPath(path).c_str()));
    }
    // A null chunk is stored too, so a missing or undecodable file is not looked up again until
    // end clears the cache.
    return chunks_.emplace(path, std::move(chunk)).first->second.get();
}

void SdlMixerAudioBackend::preload(const std::string& path) {
    if (ensureOpen()) {
        chunkFor(path);
    }
}

int SdlMixerAudioBackend::freeChannel() const {
    const int channel = Mix_GroupAvailable(-1);
    // With every channel busy, the one playing longest is given up for the new sound.
    return channel >= 0 ? channel : Mix_GroupOldest(-1);
}

void SdlMixerAudioBackend::playEffect(const std::string& path, float volume) {
    if (!ensureOpen()) {
        return;
    }
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) {
        return;
    }
    const int channel = freeChannel();
    if (channel < 0) {
        return;
    }
    // A channel taken over may still be playing, so it is stopped before its volume changes.
    // Volume 1 maps to MIX_MAX_VOLUME, which is 128, and 0.5 to 64.
    Mix_HaltChannel(channel);
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlMixerAudioBackend::pauseAll() {
    if (device_ == Device::Real || device_ == Device::Silent) {
        Mix_Pause(-1);
    }
}

void SdlMixerAudioBackend::resumeAll() {
    if (device_ == Device::Real || device_ == Device::Silent) {
        Mix_Resume(-1);
    }
}

void SdlMixerAudioBackend::stopAll() {
    if (device_ == Device::Real || device_ == Device::Silent) {
        Mix_HaltChannel(-1);
    }
}

void SdlMixerAudioBackend::end() {
    if (device_ == Device::Real || device_ == Device::Silent) {
        Mix_HaltChannel(-1);
        // The chunks are freed after playback has stopped and while the mixer is still open.
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Mix_Quit();
    }
    chunks_.clear();
    device_ = Device::Closed;
}

bool SdlMixerAudioBackend::isLoaded(const std::string& path) const {
    auto found = chunks_.find(path);
    // A remembered failure has an entry with a null chunk and counts as not loaded.
    return found != chunks_.end() && found->second != nullptr;
}

int SdlMixerAudioBackend::playingCount() const {
    return device_ == Device::Closed ? 0 : Mix_Playing(-1);
}

int SdlMixerAudioBackend::pausedCount() const {
    return device_ == Device::Closed ? 0 : Mix_Paused(-1);
}

} // namespace engine
