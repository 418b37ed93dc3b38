#pragma once

#include <string_view>

namespace engine {

// Diagnostics for developers go to stderr; the game itself reports nothing (failures fall back quietly).
void logWarning(std::string_view message);

} // namespace engine
