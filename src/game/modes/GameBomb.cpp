/*
 * Assembles the bomb's picture and its sparkle. Either may be missing without failing init().
 */
#include "modes/GameBomb.h"

#include "core/FrameSprites.h"
#include "engine/particles/ParticleSystem.h"

namespace velmora {

engine::RefPtr<GameBomb> GameBomb::create() {
    return engine::createInitialised<GameBomb>();
}

bool GameBomb::init() {
    if (engine::RefPtr<engine::Sprite> picture = FrameSprites::create("game_bomb.png")) {
        addChild(picture);
    }
    if (engine::RefPtr<engine::ParticleSystem> sparkle = engine::ParticleSystem::create(kSparkleDefinition)) {
        if (engine::SpriteFrame* frame = FrameSprites::find("particle_bomb.png")) {
            sparkle->setSpriteFrame(frame);
        }
        // Keeps the sparkle attached even if its emission comes to an end.
        sparkle->setAutoRemoveOnFinish(false);
        // The fuse sits at the top right of the picture.
        sparkle->setPosition(24, 24);
        addChild(sparkle);
    }
    return true;
}

} // namespace velmora
