#pragma once

#include "AdSimulator.h"
#include "DesktopOptions.h"
#include "engine/scene/OutsideInput.h"
#include "shell/LocalDateClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora::desktop {

// Where a game stood when its frames were over: the score and the board and tray strings of the mode
// scene on screen (none when no mode scene was showing).
struct GameState {
    std::string mode;
    int score = 0;
    std::string board;
    std::string tray;
    bool operator==(const GameState&) const = default;
};

// Everything that decides a game: how it started (seed, the random generator's first answer to it,
// mode, window, ads, the day, the settings file) and what came in from outside, frame by frame;
// then how it ended, so that a replay can show it came out the same. The text form is in
// docs/record-format.md.
struct GameRecord {
    static constexpr int kVersion = 1;

    std::uint32_t seed = 0;
    int firstRand = 0;
    // None: the game starts in the home scene.
    std::optional<StartMode> mode;
    WindowSize window;
    AdAvailability ads = AdAvailability::Always;
    CalendarDate date{1970, 1, 1};
    std::vector<std::string> settingsLines; // the settings file at the start, without line ends
    std::vector<engine::InputEvent> events;
    std::uint64_t endFrame = 0;
    std::optional<GameState> finalState;
    std::uint64_t settingsDigest = 0; // of the settings file at the end
};

std::string writeRecord(const GameRecord& record);
// The record, or why it cannot be played (foreign, another version, damaged or cut short).
std::variant<GameRecord, std::string> readRecord(std::string_view text);

// The 64-bit FNV-1a hash: the record's check line and the settings digest.
std::uint64_t fnv1a(std::string_view bytes);
// What rand() answers first after srand(seed): tells a record made with another C library apart.
int firstRandFor(std::uint32_t seed);

} // namespace velmora::desktop
