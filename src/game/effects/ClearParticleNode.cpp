/*
 * Holds up to three particle emitters that are built once and restarted for each burst. The init
 * methods create them stopped, the change methods give an existing emitter a new look, and start
 * runs them and sets a timer. When kLifetime is over, onDie stops them and hands the node to the
 * pool.
 */
#include "effects/ClearParticleNode.h"

#include "effects/ClearParticlePool.h"

namespace velmora {

engine::RefPtr<ClearParticleNode> ClearParticleNode::create() {
    return engine::createInitialised<ClearParticleNode>();
}

bool ClearParticleNode::init() {
    return Node::init();
}

void ClearParticleNode::initFogParticle(const engine::ParticleDefinition& definition,
                                        engine::SpriteFrame* frame) {
    initEmitter(fogEmitter_, definition, frame);
}

void ClearParticleNode::initGlowParticle(const engine::ParticleDefinition& definition,
                                         engine::SpriteFrame* frame) {
    initEmitter(glowEmitter_, definition, frame);
}

void ClearParticleNode::initDownParticle(const engine::ParticleDefinition& definition,
                                         engine::SpriteFrame* frame) {
    initEmitter(downEmitter_, definition, frame);
}

void ClearParticleNode::initEmitter(engine::RefPtr<engine::ParticleSystem>& emitter,
                                    const engine::ParticleDefinition& definition,
                                    engine::SpriteFrame* frame) {
    // An emitter is created only once; later calls keep the existing one. Without a frame the
    // member stays null, which is why the other methods check each emitter.
    if (emitter || !frame) {
        return;
    }
    emitter = engine::ParticleSystem::createWithDefinition(definition);
    if (!emitter) {
        return;
    }
    emitter->setSpriteFrame(frame);
    // The emitter has to outlive its run as a child of this node, otherwise a reused burst would
    // have nothing left to restart.
    emitter->setAutoRemoveOnFinish(false);
    emitter->setPosition(0, 0);
    addChild(emitter);
    // Keeps the new emitter quiet until start resets it.
    emitter->stopSystem();
}

void ClearParticleNode::changeGlowColor(const engine::ParticleDefinition& definition,
                                        engine::SpriteFrame* frame) {
    // Re-initialises the emitter in place, so it remains the same child of this node. Frame and
    // position are set again afterwards.
    if (!glowEmitter_ || !glowEmitter_->initWithDefinition(definition)) {
        return;
    }
    glowEmitter_->setSpriteFrame(frame);
    glowEmitter_->setPosition(0, 0);
}

void ClearParticleNode::changeDownColor(engine::SpriteFrame* frame) {
    // A missing frame leaves the previous one in use.
    if (frame && downEmitter_) {
        downEmitter_->setSpriteFrame(frame);
    }
}

void ClearParticleNode::start() {
    for (engine::ParticleSystem* emitter : {fogEmitter_.get(), glowEmitter_.get(), downEmitter_.get()}) {
        if (emitter) {
            emitter->resetSystem();
        }
    }
    // The end comes from this timer and not from the emitters finishing, so a burst with missing
    // emitters is handed back too.
    scheduleOnce([this](float elapsed) { onDie(elapsed); }, kLifetime, kDieTimerKey);
}

void ClearParticleNode::stop() {
    for (engine::ParticleSystem* emitter : {fogEmitter_.get(), glowEmitter_.get(), downEmitter_.get()}) {
        if (emitter) {
            emitter->stopSystem();
        }
    }
}

void ClearParticleNode::onDie(float) {
    stop();
    // Comes last: the emitters are already stopped when the pool receives the node, and nothing
    // here uses the node afterwards.
    ClearParticlePool::getInstance()->put(this);
}

} // namespace velmora
