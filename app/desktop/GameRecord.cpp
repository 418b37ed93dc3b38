/*
 * Writes a recorded run as lines of text and reads it back, refusing a text that does not fit the
 * format. writeRecord puts out a version line, the header, settings, events and the ending, then a
 * hash of all that. readRecord tests the version and the hash first, and only then hands the lines
 * between them to RecordReader, which walks them in the order they were written. A change to the
 * layout therefore has to be made in both the writer and the reader.
 */
#include "GameRecord.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace velmora::desktop {

namespace {

constexpr std::string_view kMagic = "velmora-record";
constexpr std::string_view kNoGame = "no-game";
constexpr std::string_view kHome = "home";

using engine::InputEvent;
using engine::TouchPhase;

// Used in both directions, by eventLine and parseEvent, so changing a word here makes existing
// records with that phase unreadable.
constexpr std::pair<TouchPhase, std::string_view> kPhaseNames[] = {
    {TouchPhase::Began, "down"},
    {TouchPhase::Moved, "move"},
    {TouchPhase::Ended, "up"},
    {TouchPhase::Cancelled, "cancel"},
};

// Sixteen digits with leading zeros and the closing null byte fill the buffer exactly; 255 becomes
// 00000000000000ff. The reader insists on that width.
std::string hex64(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A coordinate in hundredths of a design unit, written with integers only so that no machine's
// float formatting enters the file.
std::string coordinate(float value) {
    const long long hundredths = std::llround(static_cast<double>(value) * engine::OutsideInput::kTouchSteps);
    // The sign is split off because integer division would lose it for small values: -5 hundredths
    // has the whole part 0 and has to come out as -0.05.
    const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", hundredths < 0 ? "-" : "", magnitude / 100,
                  magnitude % 100);
    return text;
}

// A finger put down at (10.5, 20) in frame 120 gives "touch 120 down 10.50 20.00". A host's answer
// goes in as it is, so it has to satisfy isAnswerName to be readable again.
std::string eventLine(const InputEvent& event) {
    const std::string frame = std::to_string(event.frame);
    switch (event.kind) {
    case InputEvent::Kind::Touch:
        for (const auto& [phase, name] : kPhaseNames) {
            if (phase == event.phase) {
                return "touch " + frame + " " + std::string(name) + " " + coordinate(event.location.x) + " " +
                       coordinate(event.location.y);
            }
        }
        break;
    case InputEvent::Kind::Key:
        return "key " + frame + " back " + (event.pressed ? "press" : "release");
    case InputEvent::Kind::Background:
        return "background " + frame;
    case InputEvent::Kind::Foreground:
        return "foreground " + frame;
    case InputEvent::Kind::HostAnswer:
        return "answer " + frame + " " + event.answer;
    }
    return {};
}

std::string dateText(const CalendarDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// ---- reading ----

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Two spaces in a row, or one at the end, yield an empty word, so loose spacing changes the
    // words and parseEvent refuses the line. The words are views into `line`.
    while (start <= line.size()) {
        const std::size_t space = line.find(' ', start);
        const std::size_t stop = space == std::string_view::npos ? line.size() : space;
        words.push_back(line.substr(start, stop - start));
        start = stop + 1;
    }
    return words;
}

// The whole text has to be one number: from_chars stops at the first foreign character, so "12a"
// fails because `stop` is not at the end. A value too big for the type is an error and does not
// wrap: 4294967296 is refused as a std::uint32_t. Both limits are inclusive.
template <typename Integer>
std::optional<Integer> integer(std::string_view text, Integer low = std::numeric_limits<Integer>::min(),
                               Integer high = std::numeric_limits<Integer>::max(), int base = 10) {
    Integer value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || stop != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// "-12.34" in hundredths, exactly as written.
std::optional<float> parseCoordinate(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || text.size() - dot != 3) {
        return std::nullopt;
    }
    // The cap on the whole part keeps the arithmetic below far from overflow. integer() reads "-0"
    // as 0, which would pass the range of the second part, so a sign after the point needs a test
    // of its own.
    auto whole = integer<long long>(text.substr(0, dot), 0, 1000000);
    auto part = integer<long long>(text.substr(dot + 1), 0, 99);
    if (!whole || !part || text[dot + 1] == '-' || text[dot + 1] == '+') {
        return std::nullopt;
    }
    // "-12.34" arrives as 12 and 34 and becomes -1234, which is divided once instead of being
    // summed from float parts.
    const long long hundredths = (*whole * 100 + *part) * (negative ? -1 : 1);
    return static_cast<float>(hundredths) / engine::OutsideInput::kTouchSteps;
}

std::optional<CalendarDate> parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    auto year = integer<int>(text.substr(0, 4), 1970, 9999);
    auto month = integer<int>(text.substr(5, 2), 1, 12);
    auto day = integer<int>(text.substr(8, 2), 1, 31);
    if (!year || !month || !day) {
        return std::nullopt;
    }
    return CalendarDate{*year, *month, *day};
}

// One to 32 letters from a to z, which keeps an answer a single word on its line.
bool isAnswerName(std::string_view name) {
    if (name.empty() || name.size() > 32) {
        return false;
    }
    for (const char c : name) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}

// The first two words are the kind and the frame. After that a kind fixes its own word count, so
// extra or missing words end in a refusal. The order of frames is left to readBody, which knows
// the event before.
std::optional<InputEvent> parseEvent(const std::vector<std::string_view>& words) {
    if (words.size() < 2) {
        return std::nullopt;
    }
    auto frame = integer<std::uint64_t>(words[1]);
    if (!frame) {
        return std::nullopt;
    }
    InputEvent event;
    event.frame = *frame;
    const std::string_view kind = words[0];
    if (kind == "touch" && words.size() == 5) {
        event.kind = InputEvent::Kind::Touch;
        bool known = false;
        for (const auto& [phase, name] : kPhaseNames) {
            if (name == words[2]) {
                event.phase = phase;
                known = true;
            }
        }
        auto x = parseCoordinate(words[3]);
        auto y = parseCoordinate(words[4]);
        if (!known || !x || !y) {
            return std::nullopt;
        }
        event.location = {*x, *y};
        return event;
    }
    if (kind == "key" && words.size() == 4 && words[2] == "back" &&
        (words[3] == "press" || words[3] == "release")) {
        event.kind = InputEvent::Kind::Key;
        event.key = engine::KeyCode::Back;
        event.pressed = words[3] == "press";
        return event;
    }
    if ((kind == "background" || kind == "foreground") && words.size() == 2) {
        event.kind = kind == "background" ? InputEvent::Kind::Background : InputEvent::Kind::Foreground;
        return event;
    }
    if (kind == "answer" && words.size() == 3 && isAnswerName(words[2])) {
        event.kind = InputEvent::Kind::HostAnswer;
        event.answer = std::string(words[2]);
        return event;
    }
    return std::nullopt;
}

// Reads the lines in their fixed order; every failure names the line.
class RecordReader {
public:
    // The lines are views into the text given to readRecord, which has to outlive the reader.
    explicit RecordReader(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}

    std::variant<GameRecord, std::string> read() {
        GameRecord record;
        if (!readHeader(record) || !readBody(record) || !readEnding(record)) {
            return error_;
        }
        if (next_ != lines_.size()) {
            fail("unexpected text after the end");
            return error_;
        }
        return record;
    }

private:
    bool fail(const std::string& why) {
        error_ = "line " + std::to_string(next_ + 1) + ": " + why;
        return false;
    }
    bool atEnd() const { return next_ >= lines_.size(); }
    // The empty view at the end lets field() report a missing line without reading past the
    // vector.
    std::string_view peek() const { return atEnd() ? std::string_view{} : lines_[next_]; }

    // "key value" for the expected key; the value may be empty only when allowed.
    std::optional<std::string_view> field(std::string_view key, bool allowEmpty = false) {
        const std::string_view line = peek();
        // Takes a bare "board" with no space after the key. writeRecord leaves the space, so its
        // empty board comes as "board " and is read by the code below.
        if (line == key && allowEmpty) {
            ++next_;
            return std::string_view{};
        }
        if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ' ') {
            fail("expected '" + std::string(key) + "'");
            return std::nullopt;
        }
        ++next_;
        return line.substr(key.size() + 1);
    }

    bool readHeader(GameRecord& record) {
        auto seed = field("seed");
        if (!seed) {
            return false;
        }
        auto seedValue = integer<std::uint32_t>(*seed);
        if (!seedValue) {
            --next_;
            return fail("bad seed");
        }
        record.seed = *seedValue;
        auto firstRand = field("rand");
        if (!firstRand) {
            return false;
        }
        auto firstRandValue = integer<int>(*firstRand, 0);
        if (!firstRandValue) {
            --next_;
            return fail("bad rand");
        }
        record.firstRand = *firstRandValue;
        auto mode = field("mode");
        if (!mode) {
            return false;
        }
        // "home" is no StartMode, so it is tested before the table lookup and sets no mode.
        if (*mode == kHome) {
            return readWindowAdsDate(record);
        }
        auto modeValue = startModeNamed(*mode);
        if (!modeValue) {
            --next_;
            return fail("unknown mode '" + std::string(mode->substr(0, 20)) + "'");
        }
        record.mode = *modeValue;
        return readWindowAdsDate(record);
    }

    bool readWindowAdsDate(GameRecord& record) {
        auto window = field("window");
        if (!window) {
            return false;
        }
        // "450x800" splits into 450 and 800. Without an x the height is empty and the size is
        // refused.
        const std::size_t cross = window->find('x');
        auto width = integer<int>(window->substr(0, cross), 64, 16384);
        auto height = cross == std::string_view::npos ? std::nullopt
                                                      : integer<int>(window->substr(cross + 1), 64, 16384);
        if (!width || !height) {
            --next_;
            return fail("bad window size");
        }
        record.window = {*width, *height};
        auto ads = field("ads");
        if (!ads) {
            return false;
        }
        if (*ads != "always" && *ads != "never") {
            --next_;
            return fail("bad ads");
        }
        record.ads = *ads == "always" ? AdAvailability::Always : AdAvailability::Never;
        auto date = field("date");
        if (!date) {
            return false;
        }
        auto dateValue = parseDate(*date);
        if (!dateValue) {
            --next_;
            return fail("bad date");
        }
        record.date = *dateValue;
        return true;
    }

    bool readBody(GameRecord& record) {
        // The space in the prefix matters, because "settings-digest" begins with "setting" too.
        // Settings come before the events; one found among them is refused as no event.
        while (peek().starts_with("setting ")) {
            record.settingsLines.emplace_back(peek().substr(8));
            ++next_;
        }
        std::uint64_t lastFrame = 0;
        while (!atEnd() && !peek().starts_with("end ")) {
            auto event = parseEvent(splitWords(peek()));
            if (!event) {
                return fail("not an event: '" + std::string(peek().substr(0, 60)) + "'");
            }
            // Several events may share a frame, but none may go back. next_ still points at the
            // offending line here, so it is not set back before fail().
            if (event->frame < lastFrame) {
                return fail("events out of frame order");
            }
            lastFrame = event->frame;
            record.events.push_back(std::move(*event));
            ++next_;
        }
        auto end = field("end");
        if (!end) {
            return false;
        }
        auto endFrame = integer<std::uint64_t>(*end);
        if (!endFrame || *endFrame < lastFrame) {
            --next_;
            return fail("bad end frame");
        }
        record.endFrame = *endFrame;
        return true;
    }

    bool readEnding(GameRecord& record) {
        if (peek() == kNoGame) {
            ++next_;
        } else {
            GameState state;
            // A missing line leaves an empty optional that skips the fields after it, so the first
            // failure keeps its message. The score is converted before the board is read, while
            // one step back still lands on its line.
            auto mode = field("game");
            auto score = mode ? field("score") : std::nullopt;
            if (!score) {
                return false;
            }
            auto scoreValue = integer<int>(*score, 0);
            if (!scoreValue) {
                --next_;
                return fail("bad score");
            }
            auto board = field("board", true);
            auto tray = board ? field("tray", true) : std::nullopt;
            if (!tray) {
                return false;
            }
            state.mode = std::string(*mode);
            state.score = *scoreValue;
            state.board = std::string(*board);
            state.tray = std::string(*tray);
            record.finalState = std::move(state);
        }
        auto digest = field("settings-digest");
        if (!digest) {
            return false;
        }
        auto digestValue = integer<std::uint64_t>(*digest, 0, std::numeric_limits<std::uint64_t>::max(), 16);
        // integer() would take fewer digits, so the width is tested separately.
        if (!digestValue || digest->size() != 16) {
            --next_;
            return fail("bad settings digest");
        }
        record.settingsDigest = *digestValue;
        return true;
    }

    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
    std::string error_;
};

} // namespace

// The 64-bit FNV-1a hash: xor a byte in, then multiply, wrapping modulo 2^64. The cast matters
// where char is signed, since a byte above 127 would be sign-extended and change the result.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Seeds twice: once to draw the number, and again so that the sequence starts over and the next
// std::rand() returns that same number. The process-wide generator is left seeded with `seed`.
// Another C library may give another number.
int firstRandFor(std::uint32_t seed) {
    std::srand(seed);
    const int first = std::rand();
    std::srand(seed);
    return first;
}

// The lines come in the order RecordReader expects. Values are written without escaping, so the
// settings and the texts of the final state must hold no line break.
std::string writeRecord(const GameRecord& record) {
    std::string text = std::string(kMagic) + " " + std::to_string(GameRecord::kVersion) + "\n";
    auto line = [&text](const std::string& content) { text += content + "\n"; };
    line("seed " + std::to_string(record.seed));
    line("rand " + std::to_string(record.firstRand));
    line("mode " + std::string(record.mode ? startModeName(*record.mode) : kHome));
    line("window " + std::to_string(record.window.width) + "x" + std::to_string(record.window.height));
    line(std::string("ads ") + (record.ads == AdAvailability::Always ? "always" : "never"));
    line("date " + dateText(record.date));
    for (const std::string& setting : record.settingsLines) {
        line("setting " + setting);
    }
    for (const InputEvent& event : record.events) {
        line(eventLine(event));
    }
    line("end " + std::to_string(record.endFrame));
    if (record.finalState) {
        line("game " + record.finalState->mode);
        line("score " + std::to_string(record.finalState->score));
        line("board " + record.finalState->board);
        line("tray " + record.finalState->tray);
    } else {
        line(std::string(kNoGame));
    }
    line("settings-digest " + hex64(record.settingsDigest));
    // The hash is computed before line() appends, so it covers the text up to and including the
    // line break in front of "check".
    line("check " + hex64(fnv1a(text)));
    return text;
}

std::variant<GameRecord, std::string> readRecord(std::string_view text) {
    const std::size_t firstEnd = text.find('\n');
    const std::string_view first = text.substr(0, firstEnd);
    if (!first.starts_with(std::string(kMagic) + " ")) {
        return std::string("not a Velmora record");
    }
    const std::string_view version = first.substr(kMagic.size() + 1);
    // Tested ahead of the hash, so a record of another version is reported as such. At most 20
    // characters of what it claims are quoted.
    if (version != std::to_string(GameRecord::kVersion)) {
        return "record version " + std::string(version.substr(0, 20)) +
               " cannot be played (this build plays version " + std::to_string(GameRecord::kVersion) + ")";
    }
    // The check line covers every byte before it: a record cut short or changed stops here.
    const std::size_t checkAt = text.rfind("\ncheck ");
    // The final line break is required, which also keeps the length of checkLine below from going
    // under zero.
    if (checkAt == std::string_view::npos || !text.ends_with('\n')) {
        return std::string("the record is damaged or cut short (no check line at its end)");
    }
    // The search text is 7 characters long, and the 8 adds the final line break. In a text of 100
    // bytes with checkAt at 76, the first 77 bytes are hashed and the 16 from position 83 on are
    // the digits.
    const std::string_view checked = text.substr(0, checkAt + 1);
    const std::string_view checkLine = text.substr(checkAt + 7, text.size() - checkAt - 8);
    auto check = integer<std::uint64_t>(checkLine, 0, std::numeric_limits<std::uint64_t>::max(), 16);
    if (!check || checkLine.size() != 16 || *check != fnv1a(checked)) {
        return std::string("the record is damaged (its check does not match its contents)");
    }
    std::vector<std::string_view> lines;
    // firstEnd is a real position here, as a text without a line break was refused above.
    // `checked` ends in a line break, so find() succeeds in each round.
    std::size_t start = firstEnd + 1;
    while (start < checked.size()) {
        const std::size_t stop = checked.find('\n', start);
        lines.push_back(checked.substr(start, stop - start));
        start = stop + 1;
    }
    auto read = RecordReader(std::move(lines)).read();
    if (auto* why = std::get_if<std::string>(&read)) {
        // Line numbers counted from the top of the file.
        if (why->starts_with("line ")) {
            const std::size_t space = why->find(':');
            if (auto number = integer<int>(std::string_view(*why).substr(5, space - 5))) {
                *why = "line " + std::to_string(*number + 1) + why->substr(space);
            }
        }
    }
    return read;
}

} // namespace velmora::desktop
