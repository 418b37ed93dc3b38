#pragma once

#include "DesktopOptions.h"

namespace velmora::desktop {

// Sets up the desktop host (resources, data directory, sound, random seed) and runs the game in
// a window or offscreen. Answers the process exit status.
int runDesktop(const DesktopOptions& options);

} // namespace velmora::desktop
