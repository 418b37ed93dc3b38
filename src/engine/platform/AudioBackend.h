#pragma once

#include <string>

namespace engine {

// What plays the sounds. Paths are relative to the Resources/ root. A backend never fails
// loudly: a sound it cannot find or decode is skipped.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preload(const std::string& path) = 0;
    // Plays the sound once; volume in [0, 1]. Loads it first when it was not preloaded.
    virtual void playEffect(const std::string& path, float volume) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;
    // Stops everything and releases the loaded sounds and the device; using the backend again
    // starts it afresh.
    virtual void end() = 0;
};

} // namespace engine
