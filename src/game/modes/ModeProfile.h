#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "guide/GuideType.h"
#include "modes/PieceDealer.h"
#include "shell/GameSave.h"

namespace engine {
class Scene;
}

namespace velmora {

class UserData;

// What tells one mode scene from another where their game flow is the same: the mode number, the
// mode's keys in the user data, its dealing rules and the shape of its tray.
struct ModeProfile {
    // 1 Classic, 2 Arcade, 3 Bomb: the leaderboard's and the tutorial's number of the mode.
    int mode = 0;
    // A new scene of the mode.
    engine::RefPtr<engine::Scene> (*create)() = nullptr;

    int (UserData::*bestScore)() const = nullptr;
    void (UserData::*setBestScore)(int) = nullptr;
    const GameSave& (UserData::*save)() const = nullptr;
    void (UserData::*storeSave)(const GameSave&) = nullptr;
    void (UserData::*clearSave)() = nullptr;

    PieceDealer::Rules (*dealRules)() = nullptr;

    engine::Size traySlotSize;
    float trayScale = 1;
    // From the board's position.
    engine::Vec2 trayOffset;

    // The first-visit tutorial: whether it is still due, marking it as seen, its script, and whether
    // the wait between two steps is that of the step being left (else that of the step entered).
    bool (UserData::*needGuide)() const = nullptr;
    void (UserData::*completeGuide)() = nullptr;
    GuideType guideType = GUIDE_TYPE_CLASSIC;
    bool guideWaitsOnLeftStep = false;
};

} // namespace velmora
