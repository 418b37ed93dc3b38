#pragma once

#include "Vibrator.h"

#include <memory>

struct _SDL_Haptic;

namespace velmora::desktop {

// Vibration through the first SDL haptic device that can rumble (a game controller, say). Without
// one, vibrating does nothing: a desktop usually has no motor to run.
class SdlHaptics : public Vibrator {
public:
    static constexpr int kLongestVibration = 1000;

    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool hasDevice() const { return device_ != nullptr; }
    // Durations are clamped to 0 .. kLongestVibration ms.
    void vibrate(int milliseconds) override;

private:
    bool subsystemStarted_ = false;
    _SDL_Haptic* device_ = nullptr;
};

} // namespace velmora::desktop
