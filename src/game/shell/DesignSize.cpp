/*
 * Scales both sides by the smaller of the two frame-to-design ratios.
 */
#include "shell/DesignSize.h"

namespace velmora {

namespace {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;

} // namespace

engine::Size designSizeForFrame(engine::Size frame) {
    const float sx = frame.width / kDesignWidth;
    const float sy = frame.height / kDesignHeight;
    // Negated tests also catch NaN.
    if (!(sx > 0) || !(sy > 0)) {
        return {kDesignWidth, kDesignHeight};
    }
    if (sx > sy) {
        return {frame.width / sy, kDesignHeight};
    }
    // 1080 x 2340 gives 720 x 1560.
    return {kDesignWidth, frame.height / sx};
}

} // namespace velmora
