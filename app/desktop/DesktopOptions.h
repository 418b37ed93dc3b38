#pragma once

#include "AdSimulator.h"

#include <cstdint>
#include <filesystem>
#include <optional>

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
    // Write how long the start took, to the first frame after loading, and quit.
    bool reportStartup = false;
    bool help = false;
};

// $XDG_DATA_HOME/velmora, or ~/.local/share/velmora.
std::filesystem::path defaultDataDir();

} // namespace velmora::desktop
