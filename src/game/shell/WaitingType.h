#pragma once

namespace velmora {

// What a rewarded video or a waiting form is for. The waiting form announces its outcome as the
// message numbered type + 15, so the values are fixed (1 and 2 are unused).
enum WaitingType : int {
    WAIT_NONE = 0,
    WAIT_REVIVE = 3,
    WAIT_VIDEO_BOMB = 4,
    WAIT_NO_REWARD = 5,
};

} // namespace velmora
