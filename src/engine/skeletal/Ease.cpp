/*
 * Bends a keyframe fraction along the chosen curve, and looks curves up by their text name.
 */
#include "engine/skeletal/Ease.h"

#include "engine/base/Math.h"

#include <cmath>

namespace engine {

float applyEase(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::SineIn:
        return 1.0f - std::cos(t * kPi / 2);
    case Ease::SineOut:
        return std::sin(t * kPi / 2);
    case Ease::SineInOut:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::BackOut: {
        constexpr float overshoot = 1.70158f;
        const float u = t - 1.0f;
        // Runs past 1 before settling: t = 0.5 gives u = -0.5 and 0.25 * 0.35079 + 1, about 1.088,
        // while t = 0 gives 0 and t = 1 gives 1.
        return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
    case Ease::Step:
        return t >= 1.0f ? 1.0f : 0.0f;
    }
    return t;
}

// Names must match exactly, case included; an unknown one yields nullopt.
std::optional<Ease> easeFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Ease> names[] = {
        {"linear", Ease::Linear},       {"sineIn", Ease::SineIn},   {"sineOut", Ease::SineOut},
        {"sineInOut", Ease::SineInOut}, {"backOut", Ease::BackOut}, {"step", Ease::Step}};
    for (const auto& [key, ease] : names) {
        if (key == name) {
            return ease;
        }
    }
    return std::nullopt;
}

} // namespace engine
