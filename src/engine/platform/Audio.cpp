/*
 * Forwards sound calls to the installed backend and drops them when there is none. One instance,
 * made on first use, owns the backend.
 */
#include "engine/platform/Audio.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

std::unique_ptr<Audio>& instanceSlot() {
    static std::unique_ptr<Audio> instance;
    return instance;
}

} // namespace

Audio& Audio::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        // std::make_unique cannot reach the private constructor.
        slot.reset(new Audio());
    }
    return *slot;
}

void Audio::destroyInstance() {
    // The backend goes too; references from getInstance dangle, and the next call starts without a
    // backend.
    instanceSlot().reset();
}

void Audio::preload(std::string_view path) {
    if (backend_ && !path.empty()) {
        backend_->preload(std::string(path));
    }
}

void Audio::playEffect(std::string_view path, float volume) {
    if (backend_ && !path.empty()) {
        // std::clamp would let NaN through, so it becomes silence; 1.5 becomes 1.
        const float level = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
        backend_->playEffect(std::string(path), level);
    }
}

void Audio::pauseAll() {
    if (backend_) {
        backend_->pauseAll();
    }
}

void Audio::resumeAll() {
    if (backend_) {
        backend_->resumeAll();
    }
}

void Audio::stopAll() {
    if (backend_) {
        backend_->stopAll();
    }
}

void Audio::end() {
    if (backend_) {
        backend_->end();
    }
}

} // namespace engine
