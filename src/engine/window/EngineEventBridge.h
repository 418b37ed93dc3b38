#pragma once

#include "engine/scene/OutsideInput.h"
#include "engine/window/WindowEvents.h"

namespace engine {

class Application;
class Director;
class Renderer;

// Hands what the window reports to the engine: touches, the back key and the lifecycle go through
// the outside-input door (touches and keys are queued for the director's next frame, the application
// decides itself whether to stop the frame loop and pause its sounds), and a new frame size re-fits
// the view. While a script plays (a replay), the player's touches, keys and lifecycle are ignored.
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

    OutsideInput& input() { return input_; }
    void setTakesPlayerInput(bool takes) { takesPlayerInput_ = takes; }

private:
    Director& director_;
    Renderer* renderer_;
    OutsideInput input_;
    bool takesPlayerInput_ = true;
};

} // namespace engine
