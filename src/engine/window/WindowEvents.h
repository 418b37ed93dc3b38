#pragma once

#include "engine/base/Math.h"
#include "engine/input/Touch.h"

namespace engine {

// What a window (a desktop window or a web page) reports to the engine, already reduced to one
// finger. Points are in frame pixels (the drawable), origin at the top left, y down; a captured drag
// may go outside.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;

    virtual void touch(TouchPhase phase, Vec2 framePoint) = 0;
    virtual void backKey(bool pressed) = 0;
    virtual void frameResized(Size frameSize) = 0;
    virtual void enteredBackground() = 0;
    virtual void enteredForeground() = 0;
    // The window wants to be redrawn while the frame loop is stopped.
    virtual void exposed() = 0;
    virtual void closeRequested() = 0;
};

// What the translator needs to know of, and do to, the real window.
class WindowBinding {
public:
    virtual ~WindowBinding() = default;

    struct Geometry {
        Size window;   // in window coordinates, as mouse events report them
        Size drawable; // in pixels
    };
    virtual Geometry geometry() const = 0;
    // Keeps mouse events coming while the button is held outside the window; false when the
    // platform cannot.
    virtual bool captureMouse(bool on) = 0;
};

} // namespace engine
