#pragma once

namespace velmora {

// The identity of a form, read back from the top of a scene's form stack to decide what the back key
// does.
enum FormType : int {
    FORM_NONE = 0,
    FORM_EXIT = 1,
    FORM_RATE = 2,
    FORM_FEEDBACK = 3,
    FORM_THANKS = 4,
    FORM_REVIVE = 5,
    FORM_SETTLEMENT = 6,
    FORM_WAITING = 7,
};

} // namespace velmora
