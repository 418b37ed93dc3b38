#pragma once

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Application;
class Director;

// One thing that reached the game from outside. `frame` is the number of frames run when it was
// handed over; it takes effect in the next one.
struct InputEvent {
    enum class Kind { Touch, Key, Background, Foreground, HostAnswer };

    Kind kind = Kind::Touch;
    std::uint64_t frame = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 location; // touches, in design units
    KeyCode key = KeyCode::Unknown;
    bool pressed = false; // keys
    std::string answer;   // host answers, by name

    bool operator==(const InputEvent&) const = default;
};

// The one door through which the outside reaches the game, shared by every platform: touches, the
// back key, going to the background and coming back, and the host's answers. Everything passes
// between two frames, so that the frame numbers and the input alone decide what the game does; an
// observer sees each event exactly as the engine gets it, which makes a recording of them replay
// the same game.
class OutsideInput {
public:
    using Observer = std::function<void(const InputEvent&)>;

    // Touch locations are kept to this fraction of a design unit, so that a written event reads back
    // as the very value the game saw.
    static constexpr float kTouchSteps = 100;

    OutsideInput(Director& director, Application& application);

    void touch(TouchPhase phase, Vec2 designLocation);
    // A window point in pixels, converted through the view.
    void touchInWindow(TouchPhase phase, Vec2 windowPoint);
    void key(KeyCode key, bool pressed);
    void enterBackground();
    void enterForeground();

    // What the host can answer, by name, and what the game does on it.
    void setHostAnswer(const std::string& name, std::function<void()> handler);
    // From inside a frame (the host answers at frame start): held until the frame is over.
    void hostAnswer(const std::string& name);
    // Hands over the held answers. Platforms call it between frames.
    void deliverHeldAnswers();

    // Hands over a recorded event as it was (a replay); its frame is taken from the director.
    void deliver(const InputEvent& event);

    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // The location a touch at `location` reaches the game with.
    static Vec2 quantise(Vec2 location);

private:
    void handOver(InputEvent event);

    Director& director_;
    Application& application_;
    Observer observer_;
    std::map<std::string, std::function<void()>> answers_;
    std::vector<std::string> heldAnswers_;
};

// Input that a platform takes from a script instead of the player (a replay, a robot player).
class InputFeed {
public:
    virtual ~InputFeed() = default;
    // Between frames, before the next one runs: hands over what arrives now.
    virtual void beforeFrame(OutsideInput& input) = 0;
    // No more frames are wanted.
    virtual bool finished() const = 0;
};

// What a platform run can be given besides the application: whom to show the input to, a script
// to take it from (the window's own touches and keys are then ignored), and what to do when the
// frames are over, while the game still stands. With any of them the frames are exactly 1/60 s and
// pictures loading in the background are waited for, so that a run depends on its input only.
struct InputHooks {
    OutsideInput::Observer observer;
    InputFeed* feed = nullptr;
    std::function<void()> atEnd;
    // Called with the input door once it exists, before the first frame (to connect host answers).
    std::function<void(OutsideInput&)> connect;

    bool isDeterministic() const { return observer || feed; }
};

} // namespace engine
