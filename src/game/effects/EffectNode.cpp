/*
 * Plays short feedback effects as children of one node. A clear burst is borrowed from
 * ClearParticlePool, while line clears reuse one label and one sprite made in init() and driven by
 * action sequences. The bomb and new-record effects are skeletal animations, which a shared
 * callback removes on completion. init() also loads the fonts and particle definitions ahead of
 * play. When a burst, the score label or an animation cannot be had, that part is skipped and the
 * others still work.
 */
#include "effects/EffectNode.h"

#include "effects/ClearBurstDrawing.h"
#include "effects/ClearParticlePool.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/draw/BitmapFont.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "modes/GameBomb.h"
#include "modes/GameStar.h"
#include "shell/SoundEffect.h"

#include <string>

namespace velmora {

namespace {

// How a clear of so many lines is shown; praise and sound are null for a single line.
struct FloatingLook {
    // One and two lines share a font, so the four looks need three font files.
    const char* font;
    const char* praiseFrame;
    const char* sound;
};

// preloadAssets() walks the line counts from 1 to this number, and 4 reaches the default look. A
// look added for a higher count must raise it, or its font is not loaded in advance.
constexpr int kLooks = 4; // one, two, three, four or more lines

FloatingLook floatingLookFor(int lineCount) {
    switch (lineCount) {
    case 1:
        return {"Fonts/clear_add_score1.fnt", nullptr, nullptr};
    case 2:
        return {"Fonts/clear_add_score1.fnt", "game_text_good.png", "Audio/good.ogg"};
    case 3:
        return {"Fonts/clear_add_score2.fnt", "game_text_great.png", "Audio/great.ogg"};
    // Takes every count without a case of its own: five lines look like four.
    default:
        return {"Fonts/clear_add_score3.fnt", "game_text_amazing.png", "Audio/amazing.ogg"};
    }
}

// Pops in, rises a little, then rises further while fading out.
engine::RefPtr<engine::Sequence> floatAway(float delay) {
    // After the delay the run lasts 1.7 s: 0.5 to pop in, 0.4 to rise 20 and 0.8 to rise another
    // 40 while fading. The node ends 60 higher at opacity 0, so it has to be reset before it is
    // shown again.
    return engine::Sequence::create(
        engine::DelayTime::create(delay), engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)),
        engine::MoveBy::create(0.4f, {0, 20}),
        engine::Spawn::create(engine::MoveBy::create(0.8f, {0, 40}), engine::FadeOut::create(0.8f)));
}

// The previous run may have been cut off at any point, so its actions are stopped before the
// values they change are set. Scale 0 keeps the node unseen through the delay of floatAway(), and
// the opacity is restored because a finished run leaves it at 0.
void resetFloating(engine::Node& node, engine::Vec2 position) {
    node.stopAllActions();
    node.setScale(0);
    node.setOpacity(255);
    node.setPosition(position);
}

} // namespace

EffectNode::EffectNode() : newBestFile_(kNewBestFile), boomFile_(kBoomFile) {}

EffectNode::~EffectNode() = default;

void EffectNode::preloadAssets() {
    for (int lines = 1; lines <= kLooks; ++lines) {
        engine::BitmapFontCache::getInstance().font(floatingLookFor(lines).font);
    }
    for (const char* definition : GameStar::kTrailDefinitions) {
        engine::ParticleSystem::preload(definition);
    }
    engine::ParticleSystem::preload(GameBomb::kSparkleDefinition);
}

engine::RefPtr<EffectNode> EffectNode::create() {
    return engine::createInitialised<EffectNode>();
}

bool EffectNode::init() {
    if (!Node::init()) {
        return false;
    }
    preloadAssets();
    // Without its font or picture a floating node is left out (or drawn blank) and the rest works on.
    scoreLabel_ = engine::Label::createWithBMFont("Fonts/clear_add_score1.fnt", "0");
    if (scoreLabel_) {
        // The position is the middle of the bottom edge. keepInsideVisibleWidth() relies on the
        // 0.5, as it allows half the width on either side.
        scoreLabel_->setAnchorPoint({0.5f, 0});
        scoreLabel_->setScale(0);
        addChild(scoreLabel_, kFloatingZOrder);
    }
    praiseSprite_ = engine::Sprite::create();
    praiseSprite_->setSpriteFrame(std::string_view("game_text_good.png"));
    praiseSprite_->setAnchorPoint({0.5f, 0});
    // Stays invisible until floatAway() scales it up.
    praiseSprite_->setScale(0);
    addChild(praiseSprite_, kFloatingZOrder);
    return true;
}

void EffectNode::visit(engine::DrawQueue& queue, const engine::AffineTransform& parentTransform) {
    ClearBurstDrawing::visit(*this, queue, parentTransform);
}

void EffectNode::playClearEffect(const ClearBlockData* data) {
    if (!data) {
        return;
    }
    engine::RefPtr<ClearParticleNode> burst = ClearParticlePool::getInstance()->get(data->blockType);
    if (!burst) {
        return;
    }
    // Nothing in this class removes the burst. start() arms its return to the pool 1.5 s later,
    // and put() then detaches it from this node.
    burst->start();
    burst->setPosition(data->position);
    addChild(burst, kClearZOrder);
}

void EffectNode::playFloatingEffect(const ClearLineData* data) {
    if (!data) {
        return;
    }
    const FloatingLook look = floatingLookFor(data->lineCount);
    if (scoreLabel_) {
        resetFloating(*scoreLabel_, data->position);
        scoreLabel_->setString("+" + std::to_string(data->lineScore));
        scoreLabel_->setBMFontFilePath(look.font);
    }
    // Reset even when the clear earns no praise: a single line following a quadruple one would
    // otherwise leave the old word floating.
    resetFloating(*praiseSprite_, data->position + engine::Vec2(0, kPraiseRise));

    float scoreDelay = 0;
    if (look.praiseFrame) {
        praiseSprite_->setSpriteFrame(std::string_view(look.praiseFrame));
        praiseSprite_->runAction(floatAway(0));
        // The score waits until the praise word is partly in; without praise it starts at once.
        scoreDelay = kScoreDelayAfterPraise;
    }
    if (scoreLabel_) {
        scoreLabel_->runAction(floatAway(scoreDelay));
        // Comes after the text and font are set, since the width depends on both. The sequence
        // moves the node only vertically and by offsets, so the sideways correction lasts for the
        // whole flight.
        keepInsideVisibleWidth(*scoreLabel_);
    }
    keepInsideVisibleWidth(*praiseSprite_);
    if (look.sound) {
        playSoundEffect(look.sound);
    }
}

// Measured while the node's scale is 0, so its world origin is the world place of its anchor.
void EffectNode::keepInsideVisibleWidth(engine::Node& node) const {
    const float x = node.convertToWorldSpace({0, 0}).x;
    const float halfWidth = node.getContentSize().width / 2;
    const float visibleWidth = engine::Director::getInstance().getVisibleSize().width;
    // A half width of 120 at x 80 gives 40, so the node moves 40 to the right. For the other side,
    // a visible width of 720 and x 650 give 720 - 120 - 650 = -50, so it moves 50 to the left.
    // Both tests count the visible area from world x 0, and the shift is a world distance added to
    // a position in the parent, so the two must share a scale.
    if (halfWidth - x > 0) {
        node.setPositionX(node.getPositionX() + (halfWidth - x));
    }
    if (visibleWidth - halfWidth - x < 0) {
        node.setPositionX(node.getPositionX() + (visibleWidth - halfWidth - x));
    }
}

void EffectNode::playNewRecordAni() {
    playSoundEffect("Audio/newRecord.ogg");
    playArmature(kNewBestArmature, {0, 250}, kRecordZOrder);
}

void EffectNode::playBombEffect(engine::Vec2 position) {
    playSoundEffect("Audio/bomb.ogg");
    playArmature(kBoomArmature, position, kFlyZOrder);
}

// The animation is removed only by movementCallback(), which goes by armature name. Another
// armature played through here needs its name added there, or it stays a child after it has
// finished.
void EffectNode::playArmature(const char* name, engine::Vec2 position, int zOrder) {
    engine::RefPtr<engine::Armature> armature = engine::Armature::create(name);
    if (!armature) {
        return;
    }
    armature->setPosition(position);
    armature->setMovementEventCallback(&EffectNode::movementCallback);
    armature->play(kMovement);
    addChild(armature, zOrder);
}

void EffectNode::movementCallback(engine::Armature* armature, engine::MovementEventType type,
                                  const std::string&) {
    if (!armature || type != engine::MovementEventType::Complete) {
        return;
    }
    const std::string& name = armature->getArmatureName();
    // The removal may free the armature, so neither it nor `name` may be used afterwards.
    if (name == kNewBestArmature || name == kBoomArmature) {
        armature->removeFromParent(true);
    }
}

void EffectNode::collectStar(GameStar* star, engine::Vec2 target) {
    if (!star) {
        return;
    }
    // Held across the move: its old parent may have been its only owner. Detached without cleanup,
    // so that whatever the star runs of its own survives the change of parent.
    const engine::RefPtr<GameStar> keep(star);
    star->removeFromParent(false);
    addChild(star, kFlyZOrder);
    // Called once this node is the parent, because `target` is given in this node's coordinates.
    star->flyTo(target);
}

} // namespace velmora
