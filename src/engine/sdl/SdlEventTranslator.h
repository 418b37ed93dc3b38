#pragma once

#include "engine/base/Math.h"
#include "engine/window/WindowEvents.h"

#include <SDL_events.h>

namespace engine {

// Turns SDL's events into WindowEvents: the left mouse button or the first finger is the one
// touch, Escape and Backspace (and the Android back key) are the back key, and minimising,
// hiding or losing focus sends the application to the background, and so does closing the window
// just before the close is asked for.
class SdlEventTranslator {
public:
    SdlEventTranslator(WindowEvents& events, WindowBinding& window);

    void handle(const SDL_Event& event);

    bool inBackground() const { return background_; }
    bool touchActive() const { return pointer_ != Pointer::None; }
    // Re-reads the window geometry; reports a new drawable size.
    void refreshGeometry();

private:
    enum class Pointer { None, Mouse, Finger };

    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleMouseButton(const SDL_MouseButtonEvent& event, bool down);
    void handleMouseMotion(const SDL_MouseMotionEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void handleKey(const SDL_KeyboardEvent& event, bool down);

    void begin(Pointer pointer, Vec2 point);
    void move(Vec2 point);
    void finish(TouchPhase phase, Vec2 point);
    void cancelTouch();
    void quit();
    void updateLifecycle();

    Vec2 fromWindow(float x, float y) const;
    Vec2 fromNormalised(float x, float y) const;

    WindowEvents& events_;
    WindowBinding& window_;
    WindowBinding::Geometry geometry_;

    Pointer pointer_ = Pointer::None;
    SDL_FingerID finger_ = 0;
    bool captured_ = false;
    Vec2 lastPoint_;

    // The window starts in the foreground: some window managers never report the first focus.
    bool focused_ = true;
    bool minimised_ = false;
    bool hidden_ = false;
    bool background_ = false;
};

} // namespace engine
