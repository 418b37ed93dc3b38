/*
 * Keeps free blocks in a vector used as a stack, behind a single instance built on first use.
 * Blocks leave through get, which builds one when the stack is empty, and come back through put,
 * which resets and detaches them.
 */
#include "core/BlockPool.h"

#include <algorithm>
#include <memory>

namespace velmora {

namespace {
std::unique_ptr<BlockPool>& instanceSlot() {
    static std::unique_ptr<BlockPool> instance;
    return instance;
}
} // namespace

BlockPool* BlockPool::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) {
        instance.reset(new BlockPool());
    }
    return instance.get();
}

BlockPool* BlockPool::getInstanceIfExists() {
    return instanceSlot().get();
}

void BlockPool::destroyInstance() {
    instanceSlot().reset();
}

void BlockPool::initPool(int count) {
    for (int i = 0; i < count; ++i) {
        if (engine::RefPtr<Block> block = createBlock()) {
            free_.push_back(std::move(block));
        }
    }
}

void BlockPool::fillPool(int count) {
    // With 70 blocks free and a count of 64 this passes -6, and the loop in initPool does not run.
    initPool(count - static_cast<int>(free_.size()));
}

engine::RefPtr<Block> BlockPool::get(int type) {
    engine::RefPtr<Block> block;
    if (free_.empty()) {
        block = createBlock();
    } else {
        block = std::move(free_.back());
        free_.pop_back();
    }
    if (block) {
        block->setType(type);
    }
    return block;
}

void BlockPool::put(Block* block) {
    // A block stored twice would be handed out to two users at once.
    if (!block || contains(block)) {
        return;
    }
    block->resetState();
    // The pool takes its reference before the block leaves its parent, whose reference may be the
    // only other one.
    free_.emplace_back(block);
    // Cleanup drops a pending death too, so a pooled block never dies again on its own; it is done
    // even for a block without a parent.
    block->cleanup();
    block->removeFromParent(false);
}

void BlockPool::clearPool() {
    free_.clear();
}

bool BlockPool::contains(const Block* block) const {
    return std::any_of(free_.begin(), free_.end(), [block](const auto& free) { return free.get() == block; });
}

engine::RefPtr<Block> BlockPool::createBlock() {
    engine::RefPtr<Block> block = engine::createInitialised<Block>();
    if (block) {
        ++createdCount_;
    }
    return block;
}

} // namespace velmora
