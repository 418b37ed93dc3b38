// Settings as a player leaves them after a first game of every mode: the tutorials are seen, so a
// mode scene starts its normal game at once.
#pragma once

#include "shell/UserData.h"

namespace velmora::testing {

inline void markTutorialsSeen() {
    UserData& userData = *UserData::getInstance();
    userData.completeClassicGuide();
    userData.completeArcadeGuide();
    userData.completeBombGuide();
}

} // namespace velmora::testing
