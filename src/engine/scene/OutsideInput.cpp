/*
 * Turns touches, keys, background changes and host answers into InputEvent values and passes each
 * one through handOver, which stamps the frame, rounds touches, informs the observer and then
 * calls the Director, the Application or a named handler. Host answers wait first: hostAnswer only
 * stores the name, and its handler runs when deliverHeldAnswers is called. Replayed events take
 * the same path and get a fresh frame number.
 */
#include "engine/scene/OutsideInput.h"

#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

#include <cmath>

namespace engine {

namespace {

// The desktop and the phone have one finger.
constexpr int kTouchId = 0;

// Rounds to the nearest step: 12.3456 becomes 1235 steps and comes back as 12.35. NaN and infinity
// become 0, since lround has no usable result for them.
float quantiseCoordinate(float value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<float>(std::lround(static_cast<double>(value) * OutsideInput::kTouchSteps)) /
           OutsideInput::kTouchSteps;
}

} // namespace

OutsideInput::OutsideInput(Director& director, Application& application)
    : director_(director), application_(application) {}

Vec2 OutsideInput::quantise(Vec2 location) {
    return {quantiseCoordinate(location.x), quantiseCoordinate(location.y)};
}

void OutsideInput::touch(TouchPhase phase, Vec2 designLocation) {
    InputEvent event;
    event.kind = InputEvent::Kind::Touch;
    event.phase = phase;
    event.location = designLocation;
    handOver(std::move(event));
}

void OutsideInput::touchInWindow(TouchPhase phase, Vec2 windowPoint) {
    const View* view = director_.getView();
    touch(phase, view ? view->windowToDesign(windowPoint) : windowPoint);
}

void OutsideInput::key(KeyCode key, bool pressed) {
    InputEvent event;
    event.kind = InputEvent::Kind::Key;
    event.key = key;
    event.pressed = pressed;
    handOver(std::move(event));
}

void OutsideInput::enterBackground() {
    InputEvent event;
    event.kind = InputEvent::Kind::Background;
    handOver(std::move(event));
}

void OutsideInput::enterForeground() {
    InputEvent event;
    event.kind = InputEvent::Kind::Foreground;
    handOver(std::move(event));
}

void OutsideInput::setHostAnswer(const std::string& name, std::function<void()> handler) {
    answers_[name] = std::move(handler);
}

void OutsideInput::hostAnswer(const std::string& name) {
    heldAnswers_.push_back(name);
}

void OutsideInput::deliverHeldAnswers() {
    // The list is emptied before the first handler runs, so a name that a handler adds through
    // hostAnswer waits for the next call instead of changing the vector being walked.
    std::vector<std::string> held;
    held.swap(heldAnswers_);
    for (std::string& name : held) {
        InputEvent event;
        event.kind = InputEvent::Kind::HostAnswer;
        event.answer = std::move(name);
        handOver(std::move(event));
    }
}

void OutsideInput::deliver(const InputEvent& event) {
    handOver(event);
}

void OutsideInput::handOver(InputEvent event) {
    event.frame = director_.getFrameIndex();
    if (event.kind == InputEvent::Kind::Touch) {
        event.location = quantise(event.location);
    }
    // The observer runs after stamping and rounding but before the event takes effect, so it sees
    // an event ahead of whatever a handler hands over in turn.
    if (observer_) {
        observer_(event);
    }
    switch (event.kind) {
    case InputEvent::Kind::Touch:
        director_.pushTouch(event.phase, kTouchId, event.location);
        break;
    case InputEvent::Kind::Key:
        director_.pushKey(event.key, event.pressed);
        break;
    case InputEvent::Kind::Background:
        application_.applicationDidEnterBackground();
        break;
    case InputEvent::Kind::Foreground:
        application_.applicationWillEnterForeground();
        break;
    case InputEvent::Kind::HostAnswer:
        // An answer without a handler, or with an empty one, does nothing here, though the
        // observer has seen it.
        if (auto found = answers_.find(event.answer); found != answers_.end() && found->second) {
            // A copy: the handler may replace the answers.
            const std::function<void()> handler = found->second;
            handler();
        }
        break;
    }
}

} // namespace engine
