/*
 * Supplies the values that set Classic apart from the other modes and hands them to ModeScene,
 * which runs the game from them.
 */
#include "modes/ClassicScene.h"

#include "shell/UserData.h"

namespace velmora {

engine::RefPtr<ClassicScene> ClassicScene::create() {
    return engine::createInitialised<ClassicScene>();
}

const ModeProfile& ClassicScene::profile() {
    // Built on the first call and shared by later ones. guideWaitsOnLeftStep keeps its default of
    // false, so a tutorial wait takes the delay of the step being entered.
    static const ModeProfile classic{
        .mode = kMode,
        .create = [] { return engine::RefPtr<engine::Scene>(ClassicScene::create()); },
        .bestScore = &UserData::getClassicBestScore,
        .setBestScore = &UserData::setClassicBestScore,
        .save = &UserData::getClassicSave,
        .storeSave = &UserData::saveClassicMode,
        .clearSave = &UserData::clearClassicSave,
        .dealRules = &PieceDealer::classicRules,
        .traySlotSize = {230, 228},
        .trayScale = 0.4f,
        .trayOffset = {0, -467},
        .needGuide = &UserData::needClassicGuide,
        .completeGuide = &UserData::completeClassicGuide,
        .guideType = GUIDE_TYPE_CLASSIC,
    };
    return classic;
}

ClassicScene::ClassicScene() : ModeScene(profile()) {}

} // namespace velmora
