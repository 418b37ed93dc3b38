#pragma once

#include <memory>

namespace engine {

class Application;

// Ends a platform run in the one safe order: the director's last frame releases the scenes (which
// may still use the application's singletons), then the application object goes, then the
// director, and last the texture caches, unless they are kept for the next run in this process.
void finishApplication(std::unique_ptr<Application> application, bool keepTextures = false);

} // namespace engine
