/*
 * Draws a tile as two stacked sprites, colour and grey, that fade against each other, plus a
 * holder node for whatever the tile carries. A death, at once or from a named timer, is reported
 * through the message dispatcher, and the block then hands itself to the pool. The pool calls
 * resetState on the way in, so the next user starts with a coloured, empty block. Both sprites may
 * be missing, which is why they are tested before use; the holder is required by init and used
 * without a test.
 */
#include "core/Block.h"

#include "core/BlockPool.h"
#include "core/ClearBlockData.h"
#include "core/FrameSprites.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/actions/Actions.h"
#include "modes/GameStar.h"

#include <string>

namespace velmora {

namespace {

constexpr const char* kDieTimer = "die";
constexpr const char* kGrayFrame = "game_block_gray.png";
// The grey picture always comes in quickly, whatever the colour's fade takes.
constexpr float kGrayFadeIn = 0.1f;

std::string colourFrameName(int type) {
    return "game_block_" + std::to_string(type) + ".png";
}

engine::RefPtr<engine::FiniteTimeAction> delayed(float delay,
                                                 engine::RefPtr<engine::FiniteTimeAction> action) {
    return engine::Sequence::create(engine::DelayTime::create(delay), std::move(action));
}

} // namespace

bool Block::init() {
    graySprite_ = FrameSprites::create(kGrayFrame);
    if (graySprite_) {
        graySprite_->setOpacity(0);
        graySprite_->setVisible(false);
        addChild(graySprite_);
    }
    colorSprite_ = FrameSprites::create(colourFrameName(blockType_));
    if (colorSprite_) {
        addChild(colorSprite_);
    }
    additionHolder_ = engine::Node::create();
    if (!additionHolder_) {
        return false;
    }
    addChild(additionHolder_);
    return true;
}

void Block::setType(int type) {
    // The range is tested before the cast, so blockType_ only ever holds a real block type.
    if (!isBlockType(type) || type == blockType_) {
        return;
    }
    blockType_ = static_cast<BlockType>(type);
    if (colorSprite_) {
        if (engine::SpriteFrame* frame = FrameSprites::find(colourFrameName(type))) {
            colorSprite_->setSpriteFrame(frame);
        }
    }
}

void Block::setGray(bool gray, float delay, float duration) {
    if (gray == isGray_) {
        return;
    }
    isGray_ = gray;
    if (gray) {
        showGray(delay, duration);
    } else {
        showColour(delay, duration);
    }
}

// The colour waits and then fades for the full duration, while the grey needs only kGrayFadeIn
// after the same delay. With delay 0.2 and duration 0.5, grey is opaque at 0.3 s and the colour is
// gone at 0.7 s. Running actions are stopped first, or an unfinished fade the other way would keep
// changing the opacity.
void Block::showGray(float delay, float duration) {
    if (colorSprite_) {
        colorSprite_->stopAllActions();
        if (duration > 0) {
            colorSprite_->runAction(delayed(delay, engine::FadeOut::create(duration)));
        } else {
            colorSprite_->setOpacity(0);
        }
    }
    if (graySprite_) {
        graySprite_->stopAllActions();
        graySprite_->setVisible(true);
        if (duration > 0) {
            graySprite_->runAction(delayed(delay, engine::FadeIn::create(kGrayFadeIn)));
        } else {
            graySprite_->setOpacity(255);
        }
    }
}

void Block::showColour(float delay, float duration) {
    if (colorSprite_) {
        colorSprite_->stopAllActions();
        if (duration > 0) {
            colorSprite_->runAction(delayed(delay, engine::FadeIn::create(duration)));
        } else {
            colorSprite_->setOpacity(255);
        }
    }
    if (graySprite_) {
        graySprite_->stopAllActions();
        if (duration > 0) {
            // Hiding is the last step of the sequence, so the grey stays visible while it fades:
            // with delay 0.2 and duration 0.5 it is hidden at 0.7 s.
            engine::Sprite* gray = graySprite_.get();
            graySprite_->runAction(
                engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeOut::create(duration),
                                         engine::CallFunc::create([gray] { gray->setVisible(false); })));
        } else {
            graySprite_->setOpacity(0);
            graySprite_->setVisible(false);
        }
    }
}

void Block::addition(const engine::RefPtr<engine::Node>& node) {
    if (!node) {
        return;
    }
    node->setPosition(0, 0);
    additionHolder_->addChild(node);
}

bool Block::hasStar() const {
    return additionHolder_->getChildByName(std::string(kStarName)) != nullptr;
}

bool Block::hasBomb() const {
    return additionHolder_->getChildByName(std::string(kBombName)) != nullptr;
}

bool Block::isVideoBomb() const {
    return additionHolder_->getChildByName(std::string(kVideoBombName)) != nullptr;
}

engine::SpriteFrame* Block::getBlockSprite() const {
    auto* marker =
        dynamic_cast<engine::Sprite*>(additionHolder_->getChildByName(std::string(kVideoBombName)));
    if (marker) {
        return marker->getSpriteFrame();
    }
    return colorSprite_ ? colorSprite_->getSpriteFrame() : nullptr;
}

void Block::die(float delay) {
    if (delay <= 0) {
        onDie(0);
        return;
    }
    scheduleOnce([this](float elapsed) { onDie(elapsed); }, delay, kDieTimer);
}

void Block::onDie(float /*elapsed*/) {
    // Receivers may re-parent the star or touch the board; the block must outlive its own report.
    const engine::RefPtr<Block> keepAlive(this);
    // A call to die(0) can arrive while a delayed death is still pending; without this the timer
    // could report the same block again.
    unschedule(kDieTimer);
    MessageDispatcher& dispatcher = *MessageDispatcher::getInstance();

    // Receivers get a pointer to this local, so they must copy what they want to keep beyond the
    // dispatch.
    ClearBlockData cleared{blockType_, getPosition()};
    dispatcher.dispatch(MSG_BLOCK_CLEARED, &cleared);

    // A star wins over a bomb: a block holding both sends only the star message.
    auto* star = dynamic_cast<GameStar*>(additionHolder_->getChildByName(std::string(kStarName)));
    if (star) {
        // A receiver may take the star out of the holder, which could drop its last other
        // reference during the dispatch.
        const engine::RefPtr<GameStar> keepStar(star);
        // The star gets the block's position, which is in the coordinates of the block's parent,
        // although it still hangs in the addition holder at this point.
        star->setPosition(getPosition());
        dispatcher.dispatch(MSG_STAR_RELEASED, star);
    } else if (hasBomb()) {
        engine::Vec2 position = getPosition();
        dispatcher.dispatch(MSG_BOMB_EXPLODED, &position);
    }
    // Comes last because put removes the additions; a star that no receiver has moved elsewhere
    // goes with them.
    BlockPool::getInstance()->put(this);
}

void Block::forceDie() {
    unschedule(kDieTimer);
    BlockPool::getInstance()->put(this);
}

void Block::resetState() {
    stopAllActions();
    if (colorSprite_) {
        colorSprite_->stopAllActions();
        colorSprite_->setOpacity(255);
    }
    if (graySprite_) {
        graySprite_->stopAllActions();
        graySprite_->setOpacity(0);
        graySprite_->setVisible(false);
    }
    setScale(1);
    // Set directly, as the sprites are already back in their coloured state. Left true, it would
    // make the next setGray(true) return early and the block would stay coloured.
    isGray_ = false;
    additionHolder_->removeAllChildren(true);
}

} // namespace velmora
