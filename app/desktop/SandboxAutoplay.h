#pragma once

#include "engine/base/Math.h"

#include <optional>

namespace velmora {
class Shape;
}

namespace velmora::desktop {

class SandboxScene;

// A scripted finger for the sandbox: it picks the move that completes the most lines, presses on the
// piece's slot, drags it over the board, holds it there a moment so that the preview shows, and lets
// go, all through the engine's touch input as a player's finger would. It runs on the scene's timers.
class SandboxAutoplay {
public:
    explicit SandboxAutoplay(SandboxScene& scene) : scene_(scene) {}

    void start();

private:
    struct Move {
        engine::Vec2 from;
        engine::Vec2 to;
    };
    enum class Phase { Waiting, Dragging, Holding };

    void onFrame();
    std::optional<Move> chooseMove() const;
    int linesCompleted(const Shape& shape, int headRow, int headCol) const;
    engine::Vec2 fingerFor(const Shape& shape, int headRow, int headCol) const;

    SandboxScene& scene_;
    Phase phase_ = Phase::Waiting;
    int framesLeft_ = 0;
    int dragFrame_ = 0;
    Move move_;
};

} // namespace velmora::desktop
