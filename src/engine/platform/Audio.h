#pragma once

#include "engine/platform/AudioBackend.h"

#include <memory>
#include <string_view>

namespace engine {

// The engine's sound effects. Without a backend every call is ignored, so code that plays
// sounds runs unchanged where there is no audio at all.
class Audio {
public:
    static Audio& getInstance();
    static void destroyInstance();

    // Installs the backend (the previous one is destroyed) and hands it back for inspection.
    template <typename Backend>
    Backend& setBackend(std::unique_ptr<Backend> backend) {
        Backend& installed = *backend;
        backend_ = std::move(backend);
        return installed;
    }
    AudioBackend* backend() const { return backend_.get(); }

    void preload(std::string_view path);
    void playEffect(std::string_view path, float volume = 1.0f);
    void pauseAll();
    void resumeAll();
    void stopAll();
    void end();

private:
    Audio() = default;

    std::unique_ptr<AudioBackend> backend_;
};

} // namespace engine
