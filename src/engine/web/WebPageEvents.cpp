/*
 * Turns the page's touch, mouse, key, visibility, history and resize events into calls on
 * WindowEvents. The browser callbacks unpack each event and call a method of the object passed as
 * userData. Touch and mouse share one pointer state: begin claims it, move follows it, and finish
 * or cancelTouch frees it, so the game sees one touch at a time. Points arrive in CSS pixels and
 * leave in drawing-buffer pixels, by the scale that fitCanvas measures. While the page is hidden,
 * new touches and back keys are dropped.
 */
#include "engine/web/WebPageEvents.h"

#include <cmath>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine {

namespace {

WebPageEvents& self(void* userData) {
    return *static_cast<WebPageEvents*>(userData);
}

Vec2 touchPoint(const EmscriptenTouchPoint& point) {
    return {static_cast<float>(point.targetX), static_cast<float>(point.targetY)};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    WebPageEvents& page = self(userData);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The list also holds fingers that did not change; without this check they would be
        // reported under another finger's event type.
        if (!point.isChanged) {
            continue;
        }
        const int finger = static_cast<int>(point.identifier);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            page.touchStarted(finger, touchPoint(point));
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            page.touchMoved(finger, touchPoint(point));
            break;
        default:
            page.touchEnded(finger, touchPoint(point), type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
            break;
        }
    }
    // Handled here: no scrolling, no zooming and no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    WebPageEvents& page = self(userData);
    const Vec2 point{static_cast<float>(event->targetX), static_cast<float>(event->targetY)};
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // Only the main button acts as a finger; the right and middle buttons start nothing.
        if (event->button == 0) {
            page.mousePressed(point);
        }
        break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        page.mouseMoved(point);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (event->button == 0) {
            page.mouseReleased(point);
        }
        break;
    default:
        page.mouseLeft();
        break;
    }
    return EM_TRUE;
}

bool isBackKey(const EmscriptenKeyboardEvent& event) {
    return std::strcmp(event.key, "Escape") == 0 || std::strcmp(event.key, "Backspace") == 0;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* userData) {
    if (!isBackKey(*event)) {
        // Other keys keep their normal effect in the page.
        return EM_FALSE;
    }
    // Repeats of a held key are swallowed but not passed on, so one hold is one press.
    if (!event->repeat) {
        self(userData).backKey(type == EMSCRIPTEN_EVENT_KEYDOWN);
    }
    // Backspace would otherwise leave the page in some browsers.
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    self(userData).visibilityChanged(event->hidden);
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* userData) {
    self(userData).pageResized();
    return EM_FALSE;
}

void onBrowserBack(void* userData) {
    WebPageEvents& page = self(userData);
    // History gives no key release, so a press and a release are sent together.
    page.backKey(true);
    page.backKey(false);
}

using PageCallback = void (*)(void*);

// The back button leaves the page unless there is a history entry of our own to go back to: keep
// one, and take each return to the page's first entry as a press of the back key. A page being
// closed or reloaded is going away for good: the game hears of it as of being sent to the
// background, so that it keeps what it has (browsers do not always report a visibility change).
// clang-format off
EM_JS(void, velmora_watch_page, (PageCallback back, PageCallback hide, void* userData), {
    history.pushState({velmora: true}, "");
    const onBack = () => {
        history.pushState({velmora: true}, "");
        wasmTable.get(back)(userData);
    };
    const onHide = () => wasmTable.get(hide)(userData);
    window.addEventListener("popstate", onBack);
    window.addEventListener("pagehide", onHide);
    Module.velmoraUnwatchPage = () => {
        window.removeEventListener("popstate", onBack);
        window.removeEventListener("pagehide", onHide);
    };
});
// clang-format on

// clang-format off
EM_JS(void, velmora_unwatch_page, (), {
    if (Module.velmoraUnwatchPage) {
        // These two listeners were added straight on window, so Emscripten's own clean-up does not
        // remove them.
        Module.velmoraUnwatchPage();
        delete Module.velmoraUnwatchPage;
    }
});
// clang-format on

void onPageHide(void* userData) {
    self(userData).visibilityChanged(true);
}

} // namespace

WebPageEvents::WebPageEvents(WindowEvents& events, std::string canvasSelector)
    : events_(events), canvas_(std::move(canvasSelector)) {
    const char* canvas = canvas_.c_str();
    // Each registration stores `this`, so the object must stay at its address until the destructor
    // removes them.
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onResize);
    velmora_watch_page(onBrowserBack, onPageHide, this);
    // Sets the first size and scale without telling events_; frameResized is sent only for later
    // changes.
    fitCanvas();
}

WebPageEvents::~WebPageEvents() {
    // Removes every HTML5 callback registered through Emscripten in this program, not just this
    // object's.
    emscripten_html5_remove_all_event_listeners();
    velmora_unwatch_page();
}

Size WebPageEvents::fitCanvas() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A canvas that is not laid out can measure 0, so each side is kept at 1 pixel or more.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    emscripten_set_canvas_element_size(canvas_.c_str(), width, height);
    // Taken from the rounded width so that the canvas's full width maps to the buffer's full
    // width: 375 CSS pixels at ratio 1.5 round from 562.5 to 563, giving 563 / 375, about 1.5013.
    // Heights use the same factor.
    pixelsPerCss_ = cssWidth > 0 ? static_cast<float>(width / cssWidth) : 1.0f;
    frame_ = {static_cast<float>(width), static_cast<float>(height)};
    return frame_;
}

void WebPageEvents::pageResized() {
    const Size before = frame_;
    // fitCanvas sets the buffer size even when the numbers are unchanged, so the redraw below is
    // asked for either way.
    if (!(fitCanvas() == before)) {
        events_.frameResized(frame_);
    }
    // A resized drawing buffer is cleared by the browser.
    events_.exposed();
}

void WebPageEvents::touchStarted(int finger, Vec2 cssPoint) {
    // The first finger down owns the touch; further fingers are ignored until it is lifted or
    // cancelled.
    if (pointer_ == Pointer::None) {
        finger_ = finger;
        begin(Pointer::Finger, cssPoint);
    }
}

void WebPageEvents::touchMoved(int finger, Vec2 cssPoint) {
    if (pointer_ == Pointer::Finger && finger == finger_) {
        move(cssPoint);
    }
}

void WebPageEvents::touchEnded(int finger, Vec2 cssPoint, bool cancelled) {
    // Only the owning finger can end the touch; a second finger lifting leaves it going.
    if (pointer_ == Pointer::Finger && finger == finger_) {
        finish(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, cssPoint);
    }
}

void WebPageEvents::mousePressed(Vec2 cssPoint) {
    begin(Pointer::Mouse, cssPoint);
}

void WebPageEvents::mouseMoved(Vec2 cssPoint) {
    if (pointer_ == Pointer::Mouse) {
        move(cssPoint);
    }
}

void WebPageEvents::mouseReleased(Vec2 cssPoint) {
    if (pointer_ == Pointer::Mouse) {
        finish(TouchPhase::Ended, cssPoint);
    }
}

// The release would be lost outside the canvas.
void WebPageEvents::mouseLeft() {
    if (pointer_ == Pointer::Mouse) {
        cancelTouch();
    }
}

void WebPageEvents::backKey(bool pressed) {
    if (!background_) {
        events_.backKey(pressed);
    }
}

void WebPageEvents::visibilityChanged(bool hidden) {
    // A visibility change and a pagehide may both report the same hiding; only a real change goes
    // on, so the game never gets two background calls in a row.
    if (hidden == background_) {
        return;
    }
    if (hidden) {
        // Done first, so the game sees the touch cancelled before it hears of the background.
        cancelTouch();
    }
    background_ = hidden;
    if (hidden) {
        events_.enteredBackground();
    } else {
        events_.enteredForeground();
        events_.exposed();
    }
}

void WebPageEvents::begin(Pointer pointer, Vec2 cssPoint) {
    if (pointer_ != Pointer::None || background_) {
        return;
    }
    pointer_ = pointer;
    lastPoint_ = toFrame(cssPoint);
    events_.touch(TouchPhase::Began, lastPoint_);
}

void WebPageEvents::move(Vec2 cssPoint) {
    const Vec2 point = toFrame(cssPoint);
    // Events that do not shift the point send nothing.
    if (point == lastPoint_) {
        return;
    }
    lastPoint_ = point;
    events_.touch(TouchPhase::Moved, point);
}

void WebPageEvents::finish(TouchPhase phase, Vec2 cssPoint) {
    // Freed before the call, so a handler that reenters finds no touch in progress.
    pointer_ = Pointer::None;
    lastPoint_ = toFrame(cssPoint);
    events_.touch(phase, lastPoint_);
}

void WebPageEvents::cancelTouch() {
    if (pointer_ != Pointer::None) {
        pointer_ = Pointer::None;
        // No position comes with a cancel from here, so the last one sent is repeated.
        events_.touch(TouchPhase::Cancelled, lastPoint_);
    }
}

Vec2 WebPageEvents::toFrame(Vec2 cssPoint) const {
    return {cssPoint.x * pixelsPerCss_, cssPoint.y * pixelsPerCss_};
}

} // namespace engine
