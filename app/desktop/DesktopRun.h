#pragma once

#include "DesktopOptions.h"
#include "engine/scene/OutsideInput.h"
#include "shell/GameApp.h"

#include <functional>
#include <memory>
#include <optional>

namespace velmora::desktop {

// Sets up the desktop host (resources, data directory, sound, random seed) and runs the game in
// a window or offscreen. Answers the process exit status.
int runDesktop(const DesktopOptions& options);

class RecordSession;

// What plays a headless run: the script of its input, and what to do when its frames are over,
// while the game still stands.
struct HeadlessPlayer {
    engine::InputFeed* feed = nullptr;
    std::function<void()> atEnd;
};

// The desktop's game and host with no screen and no drawing at all, played and recorded: for
// tools that play many games one after another; the pictures stay loaded from one to the next.
// The record goes to `options.record`.
int runHeadless(const DesktopOptions& options, RecordSession& session, const HeadlessPlayer& player);

// The game as the desktop runs it: loading, then the home scene, or the mode asked for.
std::unique_ptr<GameApp> createGameApp(std::optional<unsigned> seed,
                                       std::optional<StartMode> mode = std::nullopt);

} // namespace velmora::desktop
