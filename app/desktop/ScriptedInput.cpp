/*
 * Turns a text script into events sorted by frame and plays them into the director as touches and
 * key presses. Reading is all or nothing: one bad line rejects the whole script with a message.
 * During play, feed() runs from the frame hook and moves next_ forward through the sorted list, so
 * each event is pushed once.
 */
#include "ScriptedInput.h"

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace velmora::desktop {

namespace {

constexpr int kTouchId = 0;

std::optional<ScriptedEvent> parseLine(const std::string& line) {
    std::istringstream words(line);
    ScriptedEvent event;
    // Read as signed so that a negative frame can be refused; reading -5 straight into an unsigned
    // number would wrap to a huge frame.
    long long frame = 0;
    std::string kind;
    if (!(words >> frame >> kind) || frame < 0) {
        return std::nullopt;
    }
    event.frame = static_cast<std::uint64_t>(frame);
    if (kind == "back") {
        event.kind = ScriptedEvent::Kind::Back;
    } else if (kind == "tap" && words >> event.at.x >> event.at.y) {
        event.kind = ScriptedEvent::Kind::Tap;
    } else {
        return std::nullopt;
    }
    // Any further word makes the line invalid, so "12 back now" is refused, while trailing blanks
    // or a carriage return do no harm.
    std::string rest;
    return words >> rest ? std::nullopt : std::optional<ScriptedEvent>(event);
}

} // namespace

std::optional<std::vector<ScriptedEvent>> parseInputScript(std::string_view text, std::string& error) {
    std::vector<ScriptedEvent> events;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // A comment needs its '#' in the first column; an indented one is parsed as an event and
        // fails. Skipped lines still count towards the number in the error.
        if (line.find_first_not_of(" \t\r") == std::string::npos || line.starts_with('#')) {
            continue;
        }
        const std::optional<ScriptedEvent> event = parseLine(line);
        if (!event) {
            error = "line " + std::to_string(number) + " is neither 'FRAME back' nor 'FRAME tap X Y': '" +
                    line + "'";
            return std::nullopt;
        }
        events.push_back(*event);
    }
    // Feeding stops at the first event that is not yet due, so the list must be in frame order.
    // The stable sort keeps events of one frame in the order they were written.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return events;
}

std::optional<std::vector<ScriptedEvent>> readInputScript(const std::filesystem::path& file,
                                                          std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<std::vector<ScriptedEvent>> events = parseInputScript(text.str(), error);
    // Puts the file's name in front of the parser's message. An empty file is no error and gives
    // an empty list.
    if (!events) {
        error = file.string() + ": " + error;
    }
    return events;
}

// The hook is declared after events_ and next_, so both are ready before it can call feed(), and
// it is destroyed before them.
ScriptedInput::ScriptedInput(std::vector<ScriptedEvent> events) : events_(std::move(events)) {}

// Input pushed here is dispatched at the start of the next frame.
void ScriptedInput::feed() {
    engine::Director& director = engine::Director::getInstance();
    const std::uint64_t frame = director.getFrameIndex();
    // Events whose frame has passed are caught up: with events at 3, 3 and 10, a first call at
    // frame 5 pushes two and leaves the third.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const ScriptedEvent& event = events_[next_];
        if (event.kind == ScriptedEvent::Kind::Back) {
            director.pushKey(engine::KeyCode::Back, true);
            director.pushKey(engine::KeyCode::Back, false);
        } else {
            director.pushTouch(engine::TouchPhase::Began, kTouchId, event.at);
            director.pushTouch(engine::TouchPhase::Ended, kTouchId, event.at);
        }
    }
}

} // namespace velmora::desktop
