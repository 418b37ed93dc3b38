#pragma once

namespace velmora::desktop {

// Something that can give the player a short buzz.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void vibrate(int milliseconds) = 0;
};

} // namespace velmora::desktop
