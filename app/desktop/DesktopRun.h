#pragma once

#include "DesktopOptions.h"
#include "shell/GameApp.h"

#include <memory>
#include <optional>

namespace velmora::desktop {

// Sets up the desktop host (resources, data directory, sound, random seed) and runs the game in
// a window or offscreen. Answers the process exit status.
int runDesktop(const DesktopOptions& options);

// The game as the desktop runs it; until it has its home scene, loading leads into a game of the
// mode asked for.
std::unique_ptr<GameApp> createGameApp(std::optional<unsigned> seed, StartMode mode = StartMode::Classic);

} // namespace velmora::desktop
