#pragma once

#include "engine/window/WindowEvents.h"

namespace engine {

class Application;
class Director;
class Renderer;

// Hands what the window reports to the engine: touches and the back key are queued on the
// director for its next frame, a new frame size re-fits the view, and the lifecycle goes to the
// application, which decides itself whether to stop the frame loop and pause its sounds.
class EngineEventBridge : public WindowEvents {
public:
    EngineEventBridge(Director& director, Application& application, Renderer* renderer = nullptr);

    void touch(TouchPhase phase, Vec2 framePoint) override;
    void backKey(bool pressed) override;
    void frameResized(Size frameSize) override;
    void enteredBackground() override;
    void enteredForeground() override;
    void exposed() override;
    void closeRequested() override;

    // Gives the renderer the view's current frame, viewport and design size.
    void syncRenderer();

private:
    Director& director_;
    Application& application_;
    Renderer* renderer_;
};

} // namespace engine
