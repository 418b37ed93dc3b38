#pragma once

#include "FrameStartHook.h"
#include "engine/base/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::desktop {

// One scripted action of an offscreen run: a tap (down and up) at a design point, or a press and
// release of the back key, given to the frame after `frame`.
struct ScriptedEvent {
    enum class Kind { Back, Tap };
    std::uint64_t frame = 0;
    Kind kind = Kind::Back;
    engine::Vec2 at;
    bool operator==(const ScriptedEvent&) const = default;
};

// The script's text, one event a line: "FRAME back" or "FRAME tap X Y" (design units, origin at the
// lower left); blank lines and lines starting with '#' are skipped. Null, with the bad line named in
// `error`, when a line is not one of these.
std::optional<std::vector<ScriptedEvent>> parseInputScript(std::string_view text, std::string& error);
std::optional<std::vector<ScriptedEvent>> readInputScript(const std::filesystem::path& file,
                                                          std::string& error);

// Plays a script into the director at the start of each frame, while it lives.
class ScriptedInput {
public:
    explicit ScriptedInput(std::vector<ScriptedEvent> events);

private:
    void feed();

    std::vector<ScriptedEvent> events_;
    std::size_t next_ = 0;
    FrameStartHook hook_{[this] { feed(); }};
};

} // namespace velmora::desktop
