/*
 * Carries a star from its block to a target and announces the arrival. init() prepares the picture
 * and two hidden particle trails; flyTo() shows the trails and runs one action sequence that moves
 * the star, calls onArrive(), shrinks the node and removes it.
 */
#include "modes/GameStar.h"

#include "core/FrameSprites.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {
constexpr float kSecondsPerUnit = 0.0025f;
constexpr float kShortestFlight = 1.1f;
constexpr float kLongestFlight = 1.5f;
constexpr float kShrinkTime = 0.5f;
} // namespace

engine::RefPtr<GameStar> GameStar::create() {
    return engine::createInitialised<GameStar>();
}

bool GameStar::init() {
    starSprite_ = FrameSprites::create("game_star.png");
    if (starSprite_) {
        addChild(starSprite_);
    }
    particleNode_ = engine::Node::create();
    // Required, unlike the star picture, because addTrail() and flyTo() use this node without a
    // check.
    if (!particleNode_) {
        return false;
    }
    addChild(particleNode_);
    addTrail(kTrailDefinitions[0], "particle_collect_star2.png");
    addTrail(kTrailDefinitions[1], "particle_collect_star1.png");
    particleNode_->setVisible(false);
    return true;
}

void GameStar::addTrail(const char* definition, const char* frameName) {
    engine::RefPtr<engine::ParticleSystem> trail = engine::ParticleSystem::create(definition);
    if (!trail) {
        return;
    }
    if (engine::SpriteFrame* frame = FrameSprites::find(frameName)) {
        trail->setSpriteFrame(frame);
    }
    trail->setAutoRemoveOnFinish(false);
    particleNode_->addChild(trail);
}

// 500 units take 1.25 s. The lower limit holds up to 440 units, and the upper one from 600.
float GameStar::flightDuration(engine::Vec2 from, engine::Vec2 to) {
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const auto distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    return std::clamp(kSecondsPerUnit * distance, kShortestFlight, kLongestFlight);
}

void GameStar::flyTo(engine::Vec2 target) {
    // A second call restarts from wherever the star is now, and the earlier flight no longer
    // reports an arrival.
    stopAllActions();
    particleNode_->setVisible(true);
    const engine::Vec2 start = getPosition();
    const float duration = flightDuration(start, target);
    // Both control points lie 50 above the start and to its left, so the star first swings up and
    // left before it heads for the target.
    auto flight = engine::Spawn::create(engine::BezierTo::create(duration, start + engine::Vec2(-20, 50),
                                                                 start + engine::Vec2(-60, 50), target),
                                        engine::RotateBy::create(duration, -360));
    // The arrival is reported before the shrinking, so the receiver doesn't wait the extra half
    // second.
    runAction(engine::Sequence::create(std::move(flight), engine::CallFunc::create([this] { onArrive(); }),
                                       engine::ScaleTo::create(kShrinkTime, 0),
                                       engine::RemoveSelf::create(true)));
}

void GameStar::onArrive() {
    if (starSprite_) {
        // Hides the picture alone; the trails stay visible while the node shrinks.
        starSprite_->setVisible(false);
    }
    MessageDispatcher::getInstance()->dispatch(MSG_STAR_COLLECTED);
}

} // namespace velmora
