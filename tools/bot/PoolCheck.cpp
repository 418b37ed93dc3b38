/*
 * Counts the blocks and bursts that exist while a mode scene is running, and turns a count above
 * its limit into a message. measurePools reads the shared pools and the scene's board and tray,
 * and poolFault judges the figures alone, without touching the game.
 */
#include "PoolCheck.h"

#include "core/BlockPool.h"
#include "core/PlaceBoard.h"
#include "core/Shape.h"
#include "core/TouchBoard.h"
#include "effects/ClearParticlePool.h"
#include "engine/scene/Director.h"
#include "modes/ModeScene.h"

namespace velmora::bot {

namespace {

constexpr std::size_t kBoardCells = kBoardSize * kBoardSize;
constexpr std::size_t kMostBlocks = ModeScene::kBlockPoolSize + kBoardCells;
constexpr std::size_t kMostBursts = ModeScene::kParticlePoolSize + kBoardCells;

// A slot may have no shape, and then adds nothing.
std::size_t trayBlocks(const TouchBoard& tray) {
    std::size_t count = 0;
    for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
        if (const Shape* shape = tray.getShape(slot)) {
            count += shape->getBlocks().size();
        }
    }
    return count;
}

} // namespace

PoolFigures measurePools() {
    const auto* scene = dynamic_cast<const ModeScene*>(engine::Director::getInstance().getRunningScene());
    // Without a running mode scene there is no board or tray to count, and the zeros returned pass
    // poolFault.
    if (!scene) {
        return {};
    }
    PoolFigures figures;
    // A block moving between pool, board and tray leaves this sum as it was. Blocks held elsewhere
    // are not in it, hence the need to measure at rest.
    figures.blocks = BlockPool::getInstance()->getFreeCount() +
                     static_cast<std::size_t>(scene->getPlaceBoard()->getBlockCount()) +
                     trayBlocks(*scene->getTouchBoard());
    figures.bursts = ClearParticlePool::getInstance()->getFreeNodes().size();
    return figures;
}

std::string poolFault(const PoolFigures& figures) {
    // Reaching the limit exactly is still fine. When both pools are over, the block pool is the
    // one named.
    if (figures.blocks > kMostBlocks) {
        return "block pool grew to " + std::to_string(figures.blocks) + " blocks";
    }
    if (figures.bursts > kMostBursts) {
        return "burst pool grew to " + std::to_string(figures.bursts) + " bursts";
    }
    return {};
}

} // namespace velmora::bot
