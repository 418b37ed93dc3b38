#pragma once

namespace velmora {

// How a button reacts while it is pressed.
enum SimpleButtonEffect : int {
    BUTTON_EFFECT_NONE = 0,
    // Scale 1.1 while pressed, back to 1.0 when released, cancelled or dragged out.
    BUTTON_EFFECT_SCALE = 1,
};

} // namespace velmora
