#pragma once

#include "effects/ClearParticleNode.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/particles/ParticleDefinition.h"

#include <array>
#include <vector>

namespace velmora {

// Finished clear bursts kept for reuse, and what it takes to colour them for a block type. The
// particle definitions are read and parsed once, when the pool is built; the atlas frames are looked
// up then too, so the atlases must be loaded first. A missing file or frame leaves its entry empty
// and the bursts that need it go without that emitter. Like the block pool, it lives as long as the
// application and every mode scene tops it up when built.
class ClearParticlePool {
public:
    static constexpr int kColourCount = 7;

    static ClearParticlePool* getInstance();
    static void destroyInstance();

    virtual ~ClearParticlePool();
    ClearParticlePool(const ClearParticlePool&) = delete;
    ClearParticlePool& operator=(const ClearParticlePool&) = delete;

    // Builds `count` bursts in the colours of block type 1 and keeps them.
    void initPool(int count);
    // Builds only as many bursts as it takes for `count` to be pooled.
    void fillPool(int count);
    // A burst coloured for the block type (1 to 7), the last one put back first; a new one when the
    // pool is empty. Null for any other type, and while the glow frame is missing and bursts are
    // pooled (those stay pooled).
    engine::RefPtr<ClearParticleNode> get(int blockType);
    // Takes a burst back (detached from its parent); a burst already pooled is not added twice.
    void put(ClearParticleNode* node);
    // Lets go of every pooled burst.
    void clearPool();

    const std::vector<engine::RefPtr<ClearParticleNode>>& getFreeNodes() const { return freeNodes_; }
    const engine::ParticleDefinition& getFogDef() const { return fogDef_; }
    // Null for a type outside 1..7.
    const engine::ParticleDefinition* getGlowDef(int blockType) const;
    const engine::ParticleDefinition& getDownDef() const { return downDef_; }
    engine::SpriteFrame* getFogFrame() const { return fogFrame_.get(); }
    engine::SpriteFrame* getGlowFrame() const { return glowFrame_.get(); }
    engine::SpriteFrame* getDownFrame(int blockType) const;

private:
    ClearParticlePool();
    engine::RefPtr<ClearParticleNode> createBurst(int colourIndex) const;

    std::vector<engine::RefPtr<ClearParticleNode>> freeNodes_;
    engine::ParticleDefinition fogDef_;
    std::array<engine::ParticleDefinition, kColourCount> glowDefs_;
    engine::ParticleDefinition downDef_;
    engine::RefPtr<engine::SpriteFrame> fogFrame_;
    engine::RefPtr<engine::SpriteFrame> glowFrame_;
    std::array<engine::RefPtr<engine::SpriteFrame>, kColourCount> downFrames_;
};

} // namespace velmora
