/*
 * Appends each playback call to a list instead of making sound, and tracks a paused flag beside
 * it. count and played answer from that list, so clearing it resets them but leaves paused_ alone.
 */
#include "engine/platform/RecordingAudioBackend.h"

#include <algorithm>

namespace engine {

void RecordingAudioBackend::preload(const std::string& path) {
    calls_.push_back({AudioCall::Kind::Preload, path});
}

void RecordingAudioBackend::playEffect(const std::string& path, float volume) {
    calls_.push_back({AudioCall::Kind::PlayEffect, path, volume});
}

// The call is recorded even when already paused, so two in a row give two entries.
void RecordingAudioBackend::pauseAll() {
    calls_.push_back({AudioCall::Kind::PauseAll, {}});
    paused_ = true;
}

void RecordingAudioBackend::resumeAll() {
    calls_.push_back({AudioCall::Kind::ResumeAll, {}});
    paused_ = false;
}

void RecordingAudioBackend::stopAll() {
    calls_.push_back({AudioCall::Kind::StopAll, {}});
    paused_ = false;
}

void RecordingAudioBackend::end() {
    calls_.push_back({AudioCall::Kind::End, {}});
    paused_ = false;
}

std::size_t RecordingAudioBackend::count(AudioCall::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(
        calls_.begin(), calls_.end(), [kind](const AudioCall& call) { return call.kind == kind; }));
}

std::vector<std::string> RecordingAudioBackend::played() const {
    std::vector<std::string> paths;
    for (const AudioCall& call : calls_) {
        // Preloaded paths are left out, and a path played twice appears twice.
        if (call.kind == AudioCall::Kind::PlayEffect) {
            paths.push_back(call.path);
        }
    }
    return paths;
}

} // namespace engine
