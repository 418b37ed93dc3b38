#pragma once

#include "engine/platform/AudioBackend.h"

#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace engine {

// Sound effects through SDL2_mixer (Ogg Vorbis and WAV), found through FileAccess. The device is
// opened on first use.
// Where no audio device can be opened it falls back to SDL's silent "dummy" driver and says so
// once on stderr; if even that fails, every sound is skipped.
class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend() = default;
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    void preload(const std::string& path) override;
    void playEffect(const std::string& path, float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void end() override;

    enum class Device { Closed, Real, Silent, Unavailable };
    Device device() const { return device_; }
    bool isLoaded(const std::string& path) const;
    int playingCount() const;
    int pausedCount() const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    bool ensureOpen();
    bool openDevice();
    // Null when the sound cannot be found or decoded; the failure is remembered.
    Mix_Chunk* chunkFor(const std::string& path);
    int freeChannel() const;

    std::unordered_map<std::string, Chunk> chunks_;
    Device device_ = Device::Closed;
    bool fallbackReported_ = false;
};

} // namespace engine
