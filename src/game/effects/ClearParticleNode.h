#pragma once

#include "engine/base/RefPtr.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace velmora {

// The particle burst of one cleared block: fog, glow and falling sparks, three emitters at the
// node's origin drawn in that order. A started burst hands itself back to ClearParticlePool when
// its life is over.
class ClearParticleNode : public engine::Node {
public:
    static constexpr float kLifetime = 1.5f;
    static constexpr const char* kDieTimerKey = "onDie";

    static engine::RefPtr<ClearParticleNode> create();
    bool init() override;

    // Each builds its emitter once, and only with a frame to draw: from the definition, with the
    // frame's picture, kept when it finishes, stopped until start().
    void initFogParticle(const engine::ParticleDefinition& definition, engine::SpriteFrame* frame);
    void initGlowParticle(const engine::ParticleDefinition& definition, engine::SpriteFrame* frame);
    void initDownParticle(const engine::ParticleDefinition& definition, engine::SpriteFrame* frame);

    // Recolouring of a reused burst: the glow emitter is set up again from the definition (a
    // definition that cannot be used leaves it as it was), the sparks only change picture.
    void changeGlowColor(const engine::ParticleDefinition& definition, engine::SpriteFrame* frame);
    void changeDownColor(engine::SpriteFrame* frame);

    // Starts every emitter and arms the return to the pool kLifetime seconds later.
    void start();
    // Stops every emitter; the node stays where it is.
    void stop();
    // Stops every emitter and gives the node back to the pool.
    void onDie(float elapsed = 0);

    engine::ParticleSystem* getFogEmitter() const { return fogEmitter_.get(); }
    engine::ParticleSystem* getGlowEmitter() const { return glowEmitter_.get(); }
    engine::ParticleSystem* getDownEmitter() const { return downEmitter_.get(); }

private:
    void initEmitter(engine::RefPtr<engine::ParticleSystem>& emitter,
                     const engine::ParticleDefinition& definition, engine::SpriteFrame* frame);

    engine::RefPtr<engine::ParticleSystem> fogEmitter_;
    engine::RefPtr<engine::ParticleSystem> glowEmitter_;
    engine::RefPtr<engine::ParticleSystem> downEmitter_;
};

} // namespace velmora
