/*
 * Asks the director for the scene on screen and, if that is a mode scene, copies its mode number,
 * score, board string and tray string into a GameState.
 */
#include "RunningGame.h"

#include "core/PlaceBoard.h"
#include "core/TouchBoard.h"
#include "engine/scene/Director.h"
#include "modes/ModeScene.h"
#include "modes/TopBoard.h"

namespace velmora::desktop {

std::optional<GameState> readRunningGame() {
    const engine::Director* director = engine::Director::getInstanceIfExists();
    // A missing director, no running scene and a scene of another type all end as null here, since
    // dynamic_cast passes a null pointer through.
    const auto* scene = director ? dynamic_cast<const ModeScene*>(director->getRunningScene()) : nullptr;
    if (!scene) {
        return std::nullopt;
    }
    GameState state;
    state.mode = std::to_string(scene->getProfile().mode);
    state.score = scene->getTopBoard()->getCurScore();
    state.board = scene->getPlaceBoard()->getSaveStr();
    state.tray = scene->getTouchBoard()->getSaveStr();
    return state;
}

} // namespace velmora::desktop
