#pragma once

#include "engine/platform/AudioBackend.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct AudioCall {
    enum class Kind { Preload, PlayEffect, PauseAll, ResumeAll, StopAll, End };

    Kind kind;
    std::string path; // Preload and PlayEffect only
    float volume = 0; // PlayEffect only
    bool operator==(const AudioCall&) const = default;
};

// A silent backend that keeps every call in order, for tests and for runs without sound.
class RecordingAudioBackend : public AudioBackend {
public:
    void preload(const std::string& path) override;
    void playEffect(const std::string& path, float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void end() override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    std::size_t count(AudioCall::Kind kind) const;
    // The paths played, in order.
    std::vector<std::string> played() const;
    // Between pauseAll and the next resumeAll, stopAll or end.
    bool paused() const { return paused_; }
    void clear() { calls_.clear(); }

private:
    std::vector<AudioCall> calls_;
    bool paused_ = false;
};

} // namespace engine
