#pragma once

#include "AdSimulator.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace velmora::desktop {

struct WindowSize {
    int width = 450;
    int height = 800;
    bool operator==(const WindowSize&) const = default;
};

// A mode scene the game can start in once loading is done, instead of the home scene.
enum class StartMode { Classic, Arcade, Bomb };

// Everything the desktop host can be told on its command line.
struct DesktopOptions {
    // Empty with --replay and no --data-dir: a temporary directory.
    std::filesystem::path dataDir;
    WindowSize window;
    bool offscreen = false;
    int frames = 60;
    std::filesystem::path screenshot; // empty: none
    // With --offscreen: taps and back keys played into the game (ScriptedInput.h); empty: none.
    std::filesystem::path inputScript;
    std::optional<std::uint32_t> seed;
    // A shortcut past the home scene, straight into a mode.
    std::optional<StartMode> mode;
    AdAvailability ads = AdAvailability::Always;
    // How a rewarded video is answered where no dialog is shown (--offscreen): watched to the end.
    bool watchRewardedVideos = true;
    // Write a record of the run to this file / play the run recorded in it (empty: no).
    std::filesystem::path record;
    std::filesystem::path replay;
    // Write how long the start took, to the first frame after loading, and quit.
    bool reportStartup = false;
    bool help = false;
};

// The name of each start mode, as the command line and records write it.
std::string_view startModeName(StartMode mode);
std::optional<StartMode> startModeNamed(std::string_view name);

// $XDG_DATA_HOME/velmora, or ~/.local/share/velmora.
std::filesystem::path defaultDataDir();

} // namespace velmora::desktop
