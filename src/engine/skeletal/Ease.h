#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Curves between two keyframes, applied to the fraction t in [0, 1] of the way between them.
enum class Ease { Linear, SineIn, SineOut, SineInOut, BackOut, Step };

float applyEase(Ease ease, float t);
std::optional<Ease> easeFromName(std::string_view name);

} // namespace engine
