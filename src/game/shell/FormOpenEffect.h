#pragma once

namespace velmora {

// How a form comes on screen when it is opened.
enum FormOpenEffect : int {
    // At the centre at once.
    FORM_OPEN_NONE = 0,
    // At the centre, growing from 0.85 to full size with a slight overshoot.
    FORM_OPEN_SCALE = 1,
    // Falling from above the top edge to the centre with a slight overshoot.
    FORM_OPEN_DROP = 2,
};

} // namespace velmora
