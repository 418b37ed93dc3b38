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

// Bursts built beyond the pool's own when more blocks die at once than it holds: a full board's
// worth at most.
constexpr std::size_t kMostBursts = ModeScene::kParticlePoolSize + kBoardSize * kBoardSize;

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

std::string checkPools() {
    const auto* scene = dynamic_cast<const ModeScene*>(engine::Director::getInstance().getRunningScene());
    if (!scene) {
        return {};
    }
    const BlockPool& blocks = *BlockPool::getInstance();
    const std::size_t placed = static_cast<std::size_t>(scene->getPlaceBoard()->getBlockCount());
    const std::size_t held = trayBlocks(*scene->getTouchBoard());
    if (blocks.getFreeCount() + placed + held != blocks.getCreatedCount()) {
        return "block pool: " + std::to_string(blocks.getCreatedCount()) + " built, but " +
               std::to_string(blocks.getFreeCount()) + " free + " + std::to_string(placed) +
               " on the board + " + std::to_string(held) + " in the tray";
    }
    const std::size_t bursts = ClearParticlePool::getInstance()->getFreeNodes().size();
    if (bursts > kMostBursts) {
        return "burst pool grew to " + std::to_string(bursts);
    }
    return {};
}

} // namespace velmora::bot
