/*
 * Finds a rumble device once, at construction, keeps it open for its lifetime and plays each
 * vibration on it.
 */
#include "SdlHaptics.h"

#include <SDL.h>
#include <algorithm>

namespace velmora::desktop {

namespace {

constexpr float kStrength = 0.75f;

} // namespace

SdlHaptics::SdlHaptics() {
    subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (!subsystemStarted_) {
        return;
    }
    for (int index = 0; index < SDL_NumHaptics() && !device_; ++index) {
        SDL_Haptic* haptic = SDL_HapticOpen(index);
        // Rumble must be initialised before it can be played, so a device that fails here is
        // closed and the next is tried.
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            device_ = haptic;
        } else if (haptic) {
            SDL_HapticClose(haptic);
        }
    }
}

SdlHaptics::~SdlHaptics() {
    // The device is closed before its subsystem is shut down.
    if (device_) {
        SDL_HapticClose(device_);
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

void SdlHaptics::vibrate(int milliseconds) {
    if (!device_ || milliseconds <= 0) {
        return;
    }
    // A request for 5000 ms plays for 1000.
    SDL_HapticRumblePlay(device_, kStrength, static_cast<Uint32>(std::min(milliseconds, kLongestVibration)));
}

} // namespace velmora::desktop
