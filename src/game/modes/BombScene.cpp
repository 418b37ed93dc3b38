/*
 * Sets up the bomb mode on top of the shared flow, which does nearly all the work. The profile
 * supplies its rules, layout and storage functions, and the one message handled here plays the
 * explosion effect.
 */
#include "modes/BombScene.h"

#include "core/MessageType.h"
#include "effects/EffectNode.h"
#include "shell/UserData.h"

namespace velmora {

engine::RefPtr<BombScene> BombScene::create() {
    return engine::createInitialised<BombScene>();
}

// guideWaitsOnLeftStep is not named, so it keeps the default ModeProfile gives it.
const ModeProfile& BombScene::profile() {
    static const ModeProfile bomb{
        .mode = kMode,
        .create = [] { return engine::RefPtr<engine::Scene>(BombScene::create()); },
        .bestScore = &UserData::getBombBestScore,
        .setBestScore = &UserData::setBombBestScore,
        .save = &UserData::getBombSave,
        .storeSave = &UserData::saveBombMode,
        .clearSave = &UserData::clearBombSave,
        .dealRules = &PieceDealer::bombRules,
        .traySlotSize = {230, 228},
        .trayScale = 0.4f,
        .trayOffset = {0, -467},
        .needGuide = &UserData::needBombGuide,
        .completeGuide = &UserData::completeBombGuide,
        .guideType = GUIDE_TYPE_BOMB,
    };
    return bomb;
}

BombScene::BombScene() : ModeScene(profile()) {}

bool BombScene::handleMessage(const Telegram& telegram) {
    ModeScene::handleMessage(telegram);
    // The base class sees the message first. Without a payload there is no position, so no effect
    // is played.
    if (telegram.type == MSG_BOMB_EXPLODED && telegram.payload) {
        const engine::Vec2 position = *static_cast<const engine::Vec2*>(telegram.payload);
        getEffectNode()->playBombEffect(position);
    }
    return true;
}

} // namespace velmora
