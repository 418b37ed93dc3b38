/*
 * Reduces SDL's event stream to one touch, one back key and a foreground or background state, and
 * reports them to WindowEvents. A touch belongs to the pointer that began it, mouse or finger, and
 * other pointers are ignored until it is finished or cancelled. Window events set three flags from
 * which updateLifecycle derives the background state. While in the background no touch begins and
 * no back key is passed on. Positions are reported in drawable pixels, converted with the geometry
 * last read from the window.
 */
#include "engine/sdl/SdlEventTranslator.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace engine {

namespace {

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// The scale from window units to pixels: 1600 pixels over 800 units gives 2. A window side of zero
// gives 1 and avoids the division.
float ratio(float pixels, float window) {
    return window > 0 ? pixels / window : 1.0f;
}

} // namespace

SdlEventTranslator::SdlEventTranslator(WindowEvents& events, WindowBinding& window)
    : events_(events), window_(window), geometry_(window.geometry()) {}

void SdlEventTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEMOTION:
        handleMouseMotion(event.motion);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event.tfinger);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key, event.type == SDL_KEYDOWN);
        break;
    case SDL_QUIT:
        quit();
        break;
    default:
        break;
    }
}

void SdlEventTranslator::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        refreshGeometry();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        events_.exposed();
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // Without a capture the release would be lost outside the window.
        if (pointer_ == Pointer::Mouse && !captured_) {
            cancelTouch();
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimised_ = false;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        hidden_ = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
        hidden_ = false;
        break;
    default:
        // Window events not handled here cannot have changed a lifecycle flag, so the update below
        // is skipped.
        return;
    }
    updateLifecycle();
}

void SdlEventTranslator::updateLifecycle() {
    // One reason is enough for the background, but all three must clear for the foreground.
    // Minimising that also takes the focus away is reported once, since the second event finds the
    // state unchanged.
    const bool background = minimised_ || hidden_ || !focused_;
    if (background == background_) {
        return;
    }
    // Cancelled first, so the application sees its touch end before it hears that it is in the
    // background.
    if (background) {
        cancelTouch();
    }
    background_ = background;
    if (background) {
        events_.enteredBackground();
    } else {
        events_.enteredForeground();
    }
}

// Closing the window, SIGTERM and SIGINT all arrive here. The application gets what going to the
// background gives it (the game saves then) before the run ends.
void SdlEventTranslator::quit() {
    // If the application is already in the background it has had that call, so the close request
    // goes out alone. Setting the flag here also keeps a focus loss during closing from reporting
    // the background again.
    if (!background_) {
        cancelTouch();
        background_ = true;
        events_.enteredBackground();
    }
    events_.closeRequested();
}

void SdlEventTranslator::refreshGeometry() {
    const WindowBinding::Geometry fresh = window_.geometry();
    // A change of the window size alone is not reported, but it is still stored, because mouse
    // positions are scaled by it.
    const bool resized = !(fresh.drawable == geometry_.drawable);
    geometry_ = fresh;
    if (resized) {
        events_.frameResized(geometry_.drawable);
    }
}

void SdlEventTranslator::handleMouseButton(const SDL_MouseButtonEvent& event, bool down) {
    // Touch screens also produce mouse events; their finger events are handled instead.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) {
        return;
    }
    const Vec2 point = fromWindow(static_cast<float>(event.x), static_cast<float>(event.y));
    if (down) {
        begin(Pointer::Mouse, point);
    } else if (pointer_ == Pointer::Mouse) {
        finish(TouchPhase::Ended, point);
    }
}

void SdlEventTranslator::handleMouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which != SDL_TOUCH_MOUSEID && pointer_ == Pointer::Mouse) {
        move(fromWindow(static_cast<float>(event.x), static_cast<float>(event.y)));
    }
}

void SdlEventTranslator::handleFinger(const SDL_TouchFingerEvent& event) {
    // SDL can also make finger events out of the mouse; those clicks already arrive as mouse
    // events.
    if (event.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    const Vec2 point = fromNormalised(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        // Further fingers are ignored while a touch is active. Their moves and releases fail the
        // id check below, so lifting a second finger does not end the first one's touch.
        if (pointer_ == Pointer::None) {
            finger_ = event.fingerId;
            begin(Pointer::Finger, point);
        }
        return;
    }
    if (pointer_ != Pointer::Finger || event.fingerId != finger_) {
        return;
    }
    if (event.type == SDL_FINGERMOTION) {
        move(point);
    } else {
        finish(TouchPhase::Ended, point);
    }
}

void SdlEventTranslator::handleKey(const SDL_KeyboardEvent& event, bool down) {
    // Holding the key gives one press, as repeats are dropped. A release that arrives in the
    // background is dropped as well as a press.
    if (event.repeat || !isBackKey(event.keysym.sym) || background_) {
        return;
    }
    events_.backKey(down);
}

void SdlEventTranslator::begin(Pointer pointer, Vec2 point) {
    if (pointer_ != Pointer::None || background_) {
        return;
    }
    pointer_ = pointer;
    lastPoint_ = point;
    // Finger touches need no capture. If the capture is refused this stays false, and leaving the
    // window then cancels the touch.
    captured_ = pointer == Pointer::Mouse && window_.captureMouse(true);
    events_.touch(TouchPhase::Began, point);
}

void SdlEventTranslator::move(Vec2 point) {
    // Also drops motion that ends on the same point, so each Moved carries a new position.
    if (point == lastPoint_) {
        return;
    }
    lastPoint_ = point;
    events_.touch(TouchPhase::Moved, point);
}

void SdlEventTranslator::finish(TouchPhase phase, Vec2 point) {
    // The capture and the pointer are released before the event goes out, so a handler that asks
    // touchActive gets false.
    if (captured_) {
        window_.captureMouse(false);
        captured_ = false;
    }
    pointer_ = Pointer::None;
    events_.touch(phase, point);
}

void SdlEventTranslator::cancelTouch() {
    if (pointer_ != Pointer::None) {
        // SDL supplies no position for a cancel, so the last reported one is used.
        finish(TouchPhase::Cancelled, lastPoint_);
    }
}

Vec2 SdlEventTranslator::fromWindow(float x, float y) const {
    // Mouse positions come in window units, which differ from pixels on high-density displays:
    // with 1600 pixels across 800 units, x = 100 becomes 200.
    return {x * ratio(geometry_.drawable.width, geometry_.window.width),
            y * ratio(geometry_.drawable.height, geometry_.window.height)};
}

Vec2 SdlEventTranslator::fromNormalised(float x, float y) const {
    // SDL gives fingers as fractions of the window, so 0.5 across a 1600 pixel drawable is 800 and
    // the window size is not needed.
    return {x * geometry_.drawable.width, y * geometry_.drawable.height};
}

} // namespace engine
