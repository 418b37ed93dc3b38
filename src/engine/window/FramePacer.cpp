/*
 * Measures the time between frames and works out when the next one is due, on a grid of deadlines
 * held in slot_.
 */
#include "engine/window/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FramePacer::setInterval(double seconds) {
    // Guards against a zero or negative interval, which would mean a busy loop.
    intervalSeconds_ = std::isfinite(seconds) ? std::clamp(seconds, 1.0 / 1000.0, 1.0) : 1.0 / 60.0;
    interval_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(intervalSeconds_));
}

double FramePacer::beginFrame(Clock::time_point now) {
    double dt = interval();
    if (started_) {
        dt = std::chrono::duration<double>(now - lastBegin_).count();
    } else {
        slot_ = now;
        started_ = true;
    }
    lastBegin_ = now;
    return std::clamp(dt, 0.0, kMaxFrameTime);
}

FramePacer::Clock::time_point FramePacer::nextFrameAt(Clock::time_point now) {
    slot_ += interval_;
    // With a 10 ms interval and the slot at 0, a call at 15 ms returns 10, already past; a call at
    // 25 ms restarts the grid at 25.
    if (now > slot_ + interval_) {
        slot_ = now;
    }
    return slot_;
}

} // namespace engine
