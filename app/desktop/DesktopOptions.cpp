/*
 * Maps start modes to and from their names through one table, and finds the directory where the
 * player's data goes.
 */
#include "DesktopOptions.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <utility>

namespace velmora::desktop {

namespace {

constexpr std::pair<StartMode, std::string_view> kModeNames[] = {
    {StartMode::Classic, "classic"},
    {StartMode::Arcade, "arcade"},
    {StartMode::Bomb, "bomb"},
};

} // namespace

std::string_view startModeName(StartMode mode) {
    for (const auto& [known, name] : kModeNames) {
        if (known == mode) {
            return name;
        }
    }
    // Reached for a value that has no row in the table.
    return "classic";
}

std::optional<StartMode> startModeNamed(std::string_view name) {
    for (const auto& [mode, known] : kModeNames) {
        if (known == name) {
            return mode;
        }
    }
    return std::nullopt;
}

std::filesystem::path defaultDataDir() {
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "velmora";
    }
    // HOME wins over the password database; if neither names a directory, the current one is the
    // base. HOME=/home/a gives /home/a/.local/share/velmora.
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    const std::filesystem::path base =
        home && home[0] ? std::filesystem::path(home) : std::filesystem::current_path();
    return base / ".local" / "share" / "velmora";
}

} // namespace velmora::desktop
