#pragma once

#include "FrameStartHook.h"
#include "engine/base/Math.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::desktop {

// One scripted action of an offscreen run, given to the frame after `frame`: a tap (down and up) at a
// design point, a press and release of the back key, or a drag from `at` to `to`, which goes down in
// that frame, moves in a straight line over the next kDragMoves frames and lets go in the one after.
struct ScriptedEvent {
    enum class Kind { Back, Tap, Drag };
    static constexpr int kDragMoves = 8;
    std::uint64_t frame = 0;
    Kind kind = Kind::Back;
    engine::Vec2 at;
    engine::Vec2 to;
    bool operator==(const ScriptedEvent&) const = default;
};

// The script's text, one event a line: "FRAME back", "FRAME tap X Y" or "FRAME drag X1 Y1 X2 Y2"
// (design units, origin at the lower left); blank lines and lines starting with '#' are skipped.
// Null, with the bad line named in `error`, when a line is not one of these.
std::optional<std::vector<ScriptedEvent>> parseInputScript(std::string_view text, std::string& error);
std::optional<std::vector<ScriptedEvent>> readInputScript(const std::filesystem::path& file,
                                                          std::string& error);

// Plays a script into the director at the start of each frame, while it lives.
class ScriptedInput {
public:
    explicit ScriptedInput(std::vector<ScriptedEvent> events);

private:
    // What reaches the director in one frame.
    struct Step {
        std::uint64_t frame = 0;
        bool back = false;
        engine::TouchPhase phase = engine::TouchPhase::Began;
        engine::Vec2 at;
    };
    static std::vector<Step> stepsOf(const std::vector<ScriptedEvent>& events);
    void feed();

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    FrameStartHook hook_{[this] { feed(); }};
};

} // namespace velmora::desktop
