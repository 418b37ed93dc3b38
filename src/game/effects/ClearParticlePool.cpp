/*
 * Keeps finished clear bursts in a list used as a stack and hands them out again recoloured. The
 * one instance is built on first request; its constructor reads the definitions and looks up the
 * frames that later bursts are built and recoloured from. get() gives the caller the reference to
 * a burst, and put() detaches the burst from its parent and lists it again. Block types start at
 * BLOCK_TYPE_FIRST while the tables start at 0, so a lookup by type checks the range first and
 * then subtracts.
 */
#include "effects/ClearParticlePool.h"

#include "core/BlockType.h"
#include "engine/draw/PropertyList.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/platform/FileAccess.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace velmora {

namespace {

// Shared by getInstance() and destroyInstance(). Once the slot has been reset, the next
// getInstance() builds a new pool and reads all the files again.
std::unique_ptr<ClearParticlePool>& instanceSlot() {
    static std::unique_ptr<ClearParticlePool> instance;
    return instance;
}

// A file that cannot be read or used gives a definition without particles, from which no emitter
// can be built.
engine::ParticleDefinition readDefinition(const std::string& path) {
    const std::optional<engine::PropertyList> document =
        engine::PropertyList::parse(engine::FileAccess::getInstance().readText(path));
    if (!document) {
        return {};
    }
    return engine::ParticleDefinition::fromDictionary(*document).value_or(engine::ParticleDefinition{});
}

engine::RefPtr<engine::SpriteFrame> findFrame(const std::string& name) {
    return engine::RefPtr<engine::SpriteFrame>(
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

} // namespace

ClearParticlePool* ClearParticlePool::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        // Plain new, because std::make_unique cannot reach the private constructor.
        slot.reset(new ClearParticlePool());
    }
    return slot.get();
}

void ClearParticlePool::destroyInstance() {
    instanceSlot().reset();
}

const engine::ParticleDefinition* ClearParticlePool::getGlowDef(int blockType) const {
    return isBlockType(blockType) ? &glowDefs_[blockType - BLOCK_TYPE_FIRST] : nullptr;
}

engine::SpriteFrame* ClearParticlePool::getDownFrame(int blockType) const {
    return isBlockType(blockType) ? downFrames_[blockType - BLOCK_TYPE_FIRST].get() : nullptr;
}

ClearParticlePool::ClearParticlePool() {
    fogDef_ = readDefinition("Particles/particle_fog.plist");
    for (int i = 0; i < kColourCount; ++i) {
        // File names count from 1 and the array from 0: entry 0 comes from
        // particle_center_glow_1.plist, entry 6 from particle_center_glow_7.plist.
        glowDefs_[i] = readDefinition("Particles/particle_center_glow_" + std::to_string(i + 1) + ".plist");
    }
    downDef_ = readDefinition("Particles/particle_down.plist");
    fogFrame_ = findFrame("particle_fog.png");
    glowFrame_ = findFrame("particle_center_glow.png");
    for (int i = 0; i < kColourCount; ++i) {
        downFrames_[i] = findFrame("particle_down_" + std::to_string(i + 1) + ".png");
    }
}

ClearParticlePool::~ClearParticlePool() {
    // freeNodes_ is declared first and would be destroyed last, so the bursts are released here
    // while the definitions and frames still exist.
    clearPool();
}

engine::RefPtr<ClearParticleNode> ClearParticlePool::createBurst(int colourIndex) const {
    engine::RefPtr<ClearParticleNode> burst = ClearParticleNode::create();
    if (!burst) {
        return nullptr;
    }
    burst->initFogParticle(fogDef_, fogFrame_.get());
    // The glow takes its colour from the definition and shares one frame; the sparks on the next
    // line do the reverse. The fog is the same for every colour, which is why get() does not touch
    // it.
    burst->initGlowParticle(glowDefs_[colourIndex], glowFrame_.get());
    burst->initDownParticle(downDef_, downFrames_[colourIndex].get());
    return burst;
}

void ClearParticlePool::initPool(int count) {
    for (int i = 0; i < count; ++i) {
        if (engine::RefPtr<ClearParticleNode> burst = createBurst(0)) {
            freeNodes_.push_back(std::move(burst));
        }
    }
}

void ClearParticlePool::fillPool(int count) {
    // With 5 pooled and a count of 8 this builds 3. With 10 pooled the difference is -2 and the
    // loop in initPool() does not run, so a fuller pool is never trimmed.
    initPool(count - static_cast<int>(freeNodes_.size()));
}

engine::RefPtr<ClearParticleNode> ClearParticlePool::get(int blockType) {
    if (!isBlockType(blockType)) {
        return nullptr;
    }
    const int colourIndex = blockType - BLOCK_TYPE_FIRST;
    if (freeNodes_.empty()) {
        return createBurst(colourIndex);
    }
    // Tested before anything is taken off the list, so a refusal loses no burst.
    if (!glowFrame_) {
        return nullptr;
    }
    engine::RefPtr<ClearParticleNode> burst = std::move(freeNodes_.back());
    freeNodes_.pop_back();
    burst->changeGlowColor(glowDefs_[colourIndex], glowFrame_.get());
    burst->changeDownColor(downFrames_[colourIndex].get());
    return burst;
}

void ClearParticlePool::put(ClearParticleNode* node) {
    // Listed twice, one node could be handed to two callers at once.
    if (!node || std::find(freeNodes_.begin(), freeNodes_.end(), node) != freeNodes_.end()) {
        return;
    }
    // The parent may hold the last other reference, so the node is held before it is detached.
    engine::RefPtr<ClearParticleNode> held(node);
    // With cleanup, so that a pooled burst keeps no timer or step; its emitters step again when it is
    // added back.
    node->removeFromParent(true);
    freeNodes_.push_back(std::move(held));
}

void ClearParticlePool::clearPool() {
    // Emptied before the bursts go, so that nothing they do on the way out finds them listed.
    std::vector<engine::RefPtr<ClearParticleNode>> released;
    released.swap(freeNodes_);
}

} // namespace velmora
