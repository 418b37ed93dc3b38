/*
 * Feeds hand-built SDL events to a translator and compares the window events that come out. The
 * fixture's feed() passes each event to handle(); the translator asks the FakeWindow for geometry
 * and mouse capture and reports to RecordingEvents, which keeps one list for all kinds of event.
 * Comparing the whole list checks order, repeats and silence at once. Points are expected in
 * drawable pixels, and at most one touch is active at a time.
 */
#include "engine/sdl/SdlEventTranslator.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

// One recorded call. Events without a place leave the point at zero, so the defaulted comparison
// works for every kind.
struct Seen {
    std::string what;
    Vec2 point;
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this through the argument's namespace and prints readable values when two lists
// differ.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.what << " (" << seen.point.x << ", " << seen.point.y << ")";
}

class RecordingEvents : public WindowEvents {
public:
    // The phase's numeric value indexes the names, so they must stay in the order of the
    // TouchPhase enumerators. A new phase needs a name here too, or the index runs past the array.
    void touch(TouchPhase phase, Vec2 point) override {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        seen.push_back({names[static_cast<int>(phase)], point});
    }
    void backKey(bool pressed) override { seen.push_back({pressed ? "back pressed" : "back released", {}}); }
    // The size travels in the point: width as x, height as y.
    void frameResized(Size size) override { seen.push_back({"resized", {size.width, size.height}}); }
    void enteredBackground() override { seen.push_back({"background", {}}); }
    void enteredForeground() override { seen.push_back({"foreground", {}}); }
    void exposed() override { seen.push_back({"exposed", {}}); }
    void closeRequested() override { seen.push_back({"close", {}}); }

    std::vector<Seen> seen;
};

// A window whose geometry and answer to a capture request are set by the test. Every request is
// logged, so a test can check that capture is taken and given back in pairs.
class FakeWindow : public WindowBinding {
public:
    Geometry geometry() const override { return current; }
    bool captureMouse(bool on) override {
        captureCalls.push_back(on);
        return canCapture;
    }

    // Window size first, drawable size second; equal values mean one pixel per window unit.
    Geometry current{{450, 800}, {450, 800}};
    bool canCapture = true;
    std::vector<bool> captureCalls;
};

// SDL_Event is a union, so it is zeroed first and then filled through the member that matches the
// type. A which of 0 stands for an ordinary mouse, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels like the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

class SdlEventTranslatorTest : public ::testing::Test {
protected:
    void feed(std::initializer_list<SDL_Event> list) {
        for (const SDL_Event& event : list) {
            translator.handle(event);
        }
    }

    RecordingEvents events;
    FakeWindow window;
    // Declared last because it is built from references to events and window, which must exist
    // before it and outlive it.
    SdlEventTranslator translator{events, window};
};

// The motion before the press and the one after the release give nothing, and neither does the
// motion to (100, 200), where the finger already is. Points outside the window are passed on
// unclamped, as (-40, 900) shows.
TEST_F(SdlEventTranslatorTest, LeftButtonIsTheFingerAndTheReleaseOutsideEndsIt) {
    feed({mouseMotion(5, 5), mouseButton(true, 100, 200), mouseMotion(100, 200), mouseMotion(120, 260),
          mouseMotion(-40, 900), mouseButton(false, -40, 900), mouseMotion(10, 10)});
    const std::vector<Seen> expected = {
        {"began", {100, 200}}, {"moved", {120, 260}}, {"moved", {-40, 900}}, {"ended", {-40, 900}}};
    EXPECT_EQ(events.seen, expected);
    EXPECT_EQ(window.captureCalls, (std::vector<bool>{true, false}));
}

// SDL can make mouse events out of touches and touches out of mouse events, marked with these two
// ids. Taking them as well would report one gesture twice.
TEST_F(SdlEventTranslatorTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    feed({mouseButton(true, 1, 1, SDL_BUTTON_RIGHT), mouseButton(false, 1, 1, SDL_BUTTON_RIGHT),
          mouseButton(true, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_TRUE(events.seen.empty());
}

// Two pixels per window unit: a click at (100, 200) becomes (200, 400). The fixture built the
// translator with the old geometry, so refreshGeometry() must notice the change and report it.
TEST_F(SdlEventTranslatorTest, HighDpiWindowReportsDrawablePixels) {
    window.current = {{450, 800}, {900, 1600}};
    translator.refreshGeometry();
    feed({mouseButton(true, 100, 200), mouseButton(false, 450, 800)});
    const std::vector<Seen> expected = {
        {"resized", {900, 1600}}, {"began", {200, 400}}, {"ended", {900, 1600}}};
    EXPECT_EQ(events.seen, expected);
}

// The second event finds the size already known and stays silent. The size comes from the window
// binding, as the events here carry none.
TEST_F(SdlEventTranslatorTest, ResizeIsReportedOnceWithTheNewDrawableSize) {
    window.current = {{600, 800}, {600, 800}};
    feed({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED),
          mouseButton(true, 300, 400)});
    const std::vector<Seen> expected = {{"resized", {600, 800}}, {"began", {300, 400}}};
    EXPECT_EQ(events.seen, expected);
}

// Finger 7 owns the touch until it lifts, so finger 8 and the mouse are ignored throughout. In a
// 450 x 800 drawable, (0.5, 0.25) becomes (225, 200) and (1.0, 0.5) becomes (450, 400).
TEST_F(SdlEventTranslatorTest, OneFingerAtATime) {
    feed({finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
          mouseButton(true, 3, 3), finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
          finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), finger(SDL_FINGERUP, 8, 0.2f, 0.2f),
          finger(SDL_FINGERUP, 7, 1.0f, 0.5f), mouseButton(false, 3, 3)});
    const std::vector<Seen> expected = {{"began", {225, 200}}, {"moved", {225, 400}}, {"ended", {450, 400}}};
    EXPECT_EQ(events.seen, expected);
}

// With capture the release still arrives from outside, so leaving the window changes nothing.
// Without it the release might never come, so the touch is cancelled at its last point, (30, 30),
// and the later release is dropped.
TEST_F(SdlEventTranslatorTest, LeavingWithoutCaptureCancelsButACapturedDragGoesOn) {
    feed({mouseButton(true, 10, 10), windowEvent(SDL_WINDOWEVENT_LEAVE), mouseButton(false, 500, 10)});
    window.canCapture = false;
    feed({mouseButton(true, 20, 20), mouseMotion(30, 30), windowEvent(SDL_WINDOWEVENT_LEAVE),
          mouseButton(false, 500, 30)});
    const std::vector<Seen> expected = {{"began", {10, 10}},
                                        {"ended", {500, 10}},
                                        {"began", {20, 20}},
                                        {"moved", {30, 30}},
                                        {"cancelled", {30, 30}}};
    EXPECT_EQ(events.seen, expected);
}

// The cancel must come before the background event. In the background a press starts no touch and
// asks for no capture, hence a single true and false pair.
TEST_F(SdlEventTranslatorTest, LosingFocusCancelsTheTouchThenGoesToTheBackground) {
    feed({mouseButton(true, 10, 10), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), mouseButton(false, 10, 10),
          mouseButton(true, 10, 10), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    const std::vector<Seen> expected = {
        {"began", {10, 10}}, {"cancelled", {10, 10}}, {"background", {}}, {"foreground", {}}};
    EXPECT_EQ(events.seen, expected);
    EXPECT_EQ(window.captureCalls, (std::vector<bool>{true, false}));
}

// Lost focus and minimising overlap, and only the first of them reports the background. The
// foreground returns once no reason is left: regained focus is not enough while the window is
// minimised.
TEST_F(SdlEventTranslatorTest, MinimisingAndRestoringAreOneBackgroundAndOneForeground) {
    feed({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
          windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_TRUE(translator.inBackground()); // still minimised
    feed({windowEvent(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_FALSE(translator.inBackground());
    feed({windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN)});
    const std::vector<Seen> expected = {
        {"background", {}}, {"foreground", {}}, {"background", {}}, {"foreground", {}}};
    EXPECT_EQ(events.seen, expected);
}

// The key repeat and the letter give nothing, so each physical press makes one pressed and one
// released event.
TEST_F(SdlEventTranslatorTest, EscapeAndBackspaceAreTheBackKey) {
    feed({key(true, SDLK_ESCAPE), key(true, SDLK_ESCAPE, true), key(false, SDLK_ESCAPE), key(true, SDLK_a),
          key(true, SDLK_BACKSPACE), key(false, SDLK_BACKSPACE)});
    const std::vector<Seen> expected = {
        {"back pressed", {}}, {"back released", {}}, {"back pressed", {}}, {"back released", {}}};
    EXPECT_EQ(events.seen, expected);
}

TEST_F(SdlEventTranslatorTest, CloseCancelsTheTouchGoesToTheBackgroundThenAsksToClose) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    feed({mouseButton(true, 10, 10), quit});
    const std::vector<Seen> expected = {
        {"began", {10, 10}}, {"cancelled", {10, 10}}, {"background", {}}, {"close", {}}};
    EXPECT_EQ(events.seen, expected);
}

// The background was already reported when the window was minimised, so closing does not report it
// again.
TEST_F(SdlEventTranslatorTest, CloseFromTheBackgroundOnlyAsksToClose) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    feed({windowEvent(SDL_WINDOWEVENT_MINIMIZED), quit});
    const std::vector<Seen> expected = {{"background", {}}, {"close", {}}};
    EXPECT_EQ(events.seen, expected);
}

} // namespace
} // namespace engine
