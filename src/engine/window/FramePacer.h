#pragma once

#include <chrono>

namespace engine {

// Keeps a loop at a fixed frame interval by telling it how long to wait after each frame.
// Deadlines follow a fixed grid so that small delays do not add up; a loop that falls more than
// a frame behind (a stall, a slow machine) starts a new grid instead of rushing to catch up.
// With vsync the swap already waits, and the deadline then has passed or is close.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double intervalSeconds) { setInterval(intervalSeconds); }

    void setInterval(double seconds);
    double interval() const { return intervalSeconds_; }

    // Forgets the past: the next frame is measured as one interval (after a pause, say).
    void reset() { started_ = false; }

    // Seconds since the previous frame began, at most `kMaxFrameTime`.
    double beginFrame(Clock::time_point now);
    // When the next frame should begin.
    Clock::time_point nextFrameAt(Clock::time_point now);

    // A longer gap is not simulated in one step.
    static constexpr double kMaxFrameTime = 0.1;

private:
    double intervalSeconds_ = 0;
    Clock::duration interval_{};
    Clock::time_point lastBegin_{};
    Clock::time_point slot_{};
    bool started_ = false;
};

} // namespace engine
