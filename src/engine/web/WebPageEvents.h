#pragma once

#include "engine/base/Math.h"
#include "engine/window/WindowEvents.h"

#include <string>

namespace engine {

// Listens to the page and turns what it reports into WindowEvents, as a desktop window's
// translator does: the first finger or the left mouse button is the one touch (a second finger
// is ignored, the mouse leaving the canvas or the page being hidden cancels it), Escape and
// Backspace and the browser's back button are the back key, the page being hidden or shown sends
// the application to the background and back, and a resized page re-fits the frame.
// The canvas fills the page; its drawing buffer has the page's device pixels.
class WebPageEvents {
public:
    WebPageEvents(WindowEvents& events, std::string canvasSelector);
    ~WebPageEvents();
    WebPageEvents(const WebPageEvents&) = delete;
    WebPageEvents& operator=(const WebPageEvents&) = delete;

    // Sizes the canvas's drawing buffer to the page; answers the frame size in pixels.
    Size fitCanvas();

    // What the browser's listeners call; public for them.
    void touchStarted(int finger, Vec2 cssPoint);
    void touchMoved(int finger, Vec2 cssPoint);
    void touchEnded(int finger, Vec2 cssPoint, bool cancelled);
    void mousePressed(Vec2 cssPoint);
    void mouseMoved(Vec2 cssPoint);
    void mouseReleased(Vec2 cssPoint);
    void mouseLeft();
    void backKey(bool pressed);
    void visibilityChanged(bool hidden);
    void pageResized();

private:
    enum class Pointer { None, Mouse, Finger };

    void begin(Pointer pointer, Vec2 cssPoint);
    void move(Vec2 cssPoint);
    void finish(TouchPhase phase, Vec2 cssPoint);
    void cancelTouch();
    Vec2 toFrame(Vec2 cssPoint) const;

    WindowEvents& events_;
    std::string canvas_;
    Size frame_;
    float pixelsPerCss_ = 1;
    Pointer pointer_ = Pointer::None;
    int finger_ = 0;
    Vec2 lastPoint_;
    bool background_ = false;
};

} // namespace engine
