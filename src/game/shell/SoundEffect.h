#pragma once

#include <string_view>

namespace velmora {

// Plays a sound effect once at full volume, but only while the player has sound switched on.
void playSoundEffect(std::string_view path);

} // namespace velmora
