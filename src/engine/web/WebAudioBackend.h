#pragma once

#include "engine/platform/AudioBackend.h"

#include <set>
#include <string>

namespace engine {

// Sound effects through the page's Web Audio, decoded by the browser from the files' bytes.
// Browsers let a page make sound only after the player has touched it: until the first touch,
// click or key press every sound is skipped (not kept to play later). Decoding is asynchronous;
// a sound asked for while it is still decoding plays when it is ready. A browser without Web
// Audio, or a file it cannot decode, makes no sound and no fuss.
class WebAudioBackend : public AudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    void preload(const std::string& path) override;
    void playEffect(const std::string& path, float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void end() override;

private:
    // False when the file is missing; the failure is remembered.
    bool ensureLoaded(const std::string& path);

    std::set<std::string, std::less<>> loaded_;
    std::set<std::string, std::less<>> missing_;
};

} // namespace engine
