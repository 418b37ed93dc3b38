#pragma once

#include "core/Block.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <vector>

namespace velmora {

// The free blocks, reused last in, first out. The pool holds one reference to each free block so it
// stays alive without a parent; `get` hands that reference to the caller. It lives as long as the
// application: every mode scene tops it up when built and gives its blocks back when it leaves, so
// scenes fading into each other share it and blocks are built only until a game's most are free.
class BlockPool {
public:
    static BlockPool* getInstance();
    // Null once the pool is gone (the application is ending), without building a new one.
    static BlockPool* getInstanceIfExists();
    // Releases every free block and the pool.
    static void destroyInstance();

    virtual ~BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Creates `count` new blocks and adds them to the free ones.
    void initPool(int count);
    // Creates only as many blocks as it takes for `count` to be free.
    void fillPool(int count);
    // The most recently returned free block, or a new one when none is free, showing `type`. Null
    // only when a new block cannot be built.
    engine::RefPtr<Block> get(int type);
    // Resets the block, detaches it from its parent and keeps it. A block already free is left alone.
    void put(Block* block);
    void clearPool();

    std::size_t getFreeCount() const { return free_.size(); }
    bool contains(const Block* block) const;
    // Every block this pool has built.
    std::size_t getCreatedCount() const { return createdCount_; }

private:
    BlockPool() = default;
    engine::RefPtr<Block> createBlock();

    std::vector<engine::RefPtr<Block>> free_;
    std::size_t createdCount_ = 0;
};

} // namespace velmora
