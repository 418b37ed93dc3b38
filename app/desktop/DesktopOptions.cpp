#include "DesktopOptions.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace velmora::desktop {

std::filesystem::path defaultDataDir() {
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "velmora";
    }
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
