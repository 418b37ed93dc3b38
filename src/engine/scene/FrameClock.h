#pragma once

#include <cstdint>

namespace engine {

// Times (timer delays, action durations) are compared with this tolerance, so that 0.3 s is reached
// after exactly 18 frames of 1/60 s.
inline constexpr double kTimeEpsilon = 1e-4;

// Counts frames. Frame 0 is "before the first frame"; work started between two frames belongs to the
// frame before, so it first advances in the next one.
class FrameClock {
public:
    std::uint64_t frame() const { return frame_; }
    void advance() { ++frame_; }

private:
    std::uint64_t frame_ = 0;
};

} // namespace engine
