/*
 * Turns a count of stars into a fill that is drawn, animated and used as a switch. Collecting a
 * star moves the target fill, and update() brings the shown fill after it one point a call;
 * loading, spending and resetting set both together. The glow, the counter and the button's answer
 * follow the shown fill and not the star count, so the control comes alive when the player sees it
 * full. Pictures that fail to load leave null members, which later methods check before use.
 */
#include "modes/EnergyBall.h"

#include "core/FrameSprites.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/actions/Actions.h"
#include "shell/SimpleButton.h"
#include "shell/SoundEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace velmora {

namespace {

constexpr engine::Vec2 kFillPosition{-1, 1};
constexpr engine::Vec2 kCountPosition{0, -64};
constexpr engine::Vec2 kCountLabelPosition{50, 18};
constexpr engine::Vec2 kTipFrom{40, -10};
constexpr engine::Vec2 kTipTo{20, -30};
constexpr float kTipScaleFrom = 0.7f;
constexpr float kTipScaleTo = 0.5f;
constexpr float kTipSeconds = 0.5f;
// Added per update() call, whatever the frame time. One star is worth about 16.7 points, so its
// climb takes 17 calls.
constexpr float kClimbPerFrame = 1;
// By the stars held modulo 6; the sixth star completes a charge.
constexpr std::array<const char*, EnergyBall::kStarsPerCharge> kStarSounds = {
    "Audio/starEnough.ogg", "Audio/star1.ogg", "Audio/star2.ogg",
    "Audio/star3.ogg",      "Audio/star4.ogg", "Audio/star5.ogg",
};

// A null node passes straight through, so a caller can store the result and test it later.
template <typename NodeType>
engine::RefPtr<NodeType> addAt(engine::Node& parent, engine::RefPtr<NodeType> node, engine::Vec2 position) {
    if (node) {
        node->setPosition(position);
        parent.addChild(node);
    }
    return node;
}

} // namespace

engine::RefPtr<EnergyBall> EnergyBall::create() {
    return engine::createInitialised<EnergyBall>();
}

bool EnergyBall::init() {
    if (!Node::init()) {
        return false;
    }
    useButton_ = SimpleButton::createWithSpriteFrameName("game_rotate_bg.png",
                                                         [this](engine::Node* sender) { onBtnUse(sender); });
    if (useButton_) {
        useButton_->setButtonEffect(BUTTON_EFFECT_NONE);
        addAt(*this, useButton_, {});
    }
    if (engine::RefPtr<engine::Sprite> bar = FrameSprites::create("game_rotate_bar.png")) {
        progressBar_ = addAt(*this, engine::ProgressBar::create(bar), kFillPosition);
        // Anchors the fill at the bottom edge and lets it change in height alone.
        progressBar_->setMidpoint({0.5f, 0});
        progressBar_->setBarChangeRate({0, 1});
    }
    addAt(*this, FrameSprites::create("game_rotate_icon.png"), {});
    effectSprite_ = addAt(*this, FrameSprites::create("rotate_effect_0.png"), kFillPosition);
    countBg_ = addAt(*this, FrameSprites::create("game_rotate_numbg.png"), kCountPosition);
    if (countBg_) {
        // A child of the counter background, so hiding the background hides the number too.
        countLabel_ = addAt(*countBg_, engine::Label::createWithBMFont("Fonts/font_rotate_cnt.fnt", "1"),
                            kCountLabelPosition);
    }
    tipFinger_ = addAt(*this, FrameSprites::create("game_guide_finger.png"), {});
    if (tipFinger_) {
        tipFinger_->setVisible(false);
    }
    showFill();
    scheduleUpdate();
    return true;
}

// Passes 100 when more than one charge is held: 9 stars give 150. Whole charges come out exact,
// which the comparisons with 100 rely on.
float EnergyBall::percentOf(int stars) {
    return static_cast<float>(stars) * 100 / kStarsPerCharge;
}

// 150 shows as 50. At 200 the remainder is 0, which would draw an empty bar, so it is turned into
// 100.
float EnergyBall::barPercent(float fill) {
    if (fill <= 100) {
        return fill;
    }
    const float part = std::fmod(fill, 100.0f);
    return part == 0 ? 100 : part;
}

void EnergyBall::initStarCount(int count) {
    showStarsAtOnce(count);
}

// shownPercent_ is left behind for update() to raise, while the charge number changes at once. The
// sound is picked after the increment: the sixth star gives index 0, the seventh index 1.
void EnergyBall::onCollectStar() {
    ++starCount_;
    showCharges();
    targetPercent_ = percentOf(starCount_);
    playSoundEffect(kStarSounds[static_cast<std::size_t>(starCount_ % kStarsPerCharge)]);
}

void EnergyBall::afterUsing() {
    isRotateMode_ = false;
    // Nine stars leave three, a fill of 50; six or fewer leave none, so the count cannot go
    // negative.
    showStarsAtOnce(starCount_ > kStarsPerCharge ? starCount_ - kStarsPerCharge : 0);
}

void EnergyBall::reset() {
    isRotateMode_ = false;
    showStarsAtOnce(0);
    hideTip();
}

void EnergyBall::showStarsAtOnce(int count) {
    starCount_ = count;
    showCharges();
    targetPercent_ = percentOf(count);
    shownPercent_ = targetPercent_;
    showFill();
}

void EnergyBall::showCharges() {
    if (countLabel_) {
        countLabel_->setString(std::to_string(starCount_ / kStarsPerCharge));
    }
}

void EnergyBall::showFill() {
    if (progressBar_) {
        progressBar_->setPercentage(barPercent(shownPercent_));
    }
    if (countBg_) {
        // Strictly above 100: six stars glow without a counter, and with seven it appears and
        // reads 1.
        countBg_->setVisible(shownPercent_ > 100);
    }
    if (effectSprite_) {
        effectSprite_->setVisible(isGlowing());
    }
}

void EnergyBall::update(float) {
    if (shownPercent_ < targetPercent_) {
        // The cap stops the last step at the target: from 16 it goes to 16.67, not 17. A lower
        // target is not followed here, so every drop has to go through showStarsAtOnce().
        shownPercent_ = std::min(shownPercent_ + kClimbPerFrame, targetPercent_);
    }
    showFill();
    if (isGlowing()) {
        advanceGlow();
    }
}

void EnergyBall::advanceGlow() {
    // Four calls return early and the fifth changes the picture; after picture 8 comes 0 again.
    if (effectTick_++ < kFramesPerGlowPicture - 1) {
        return;
    }
    effectTick_ = 0;
    effectFrame_ = (effectFrame_ + 1) % kGlowPictures;
    char name[32];
    std::snprintf(name, sizeof name, kGlowFrameFormat, effectFrame_);
    if (engine::SpriteFrame* frame = FrameSprites::find(name); frame && effectSprite_) {
        effectSprite_->setSpriteFrame(frame);
    }
}

void EnergyBall::onBtnUse(engine::Node*) {
    // canUse() is already true when the sixth star arrives, but a press is ignored until the fill
    // has climbed to 100.
    if (!isGlowing()) {
        return;
    }
    if (isRotateMode_) {
        isRotateMode_ = false;
        MessageDispatcher::getInstance()->dispatch(MSG_ROTATE_OFF);
        return;
    }
    // Set before the dispatch, so a receiver that asks isRotateMode() gets the new mode. Switching
    // on or off costs no stars; afterUsing() takes them.
    isRotateMode_ = true;
    playSoundEffect("Audio/startRotate.ogg");
    hideTip();
    MessageDispatcher::getInstance()->dispatch(MSG_ROTATE_ON);
}

void EnergyBall::showTip() {
    if (!tipFinger_) {
        return;
    }
    // Ends a loop that is already running, so that repeated calls don't leave two of them moving
    // the finger. One round takes a second, half there and half back.
    tipFinger_->stopAllActions();
    tipFinger_->setVisible(true);
    tipFinger_->setPosition(kTipFrom);
    tipFinger_->setScale(kTipScaleFrom);
    auto towards = engine::Spawn::create(engine::MoveTo::create(kTipSeconds, kTipTo),
                                         engine::ScaleTo::create(kTipSeconds, kTipScaleTo));
    auto back = engine::Spawn::create(engine::MoveTo::create(kTipSeconds, kTipFrom),
                                      engine::ScaleTo::create(kTipSeconds, kTipScaleFrom));
    tipFinger_->runAction(
        engine::RepeatForever::create(engine::Sequence::create(std::move(towards), std::move(back))));
}

void EnergyBall::hideTip() {
    if (tipFinger_) {
        tipFinger_->stopAllActions();
        tipFinger_->setVisible(false);
    }
}

} // namespace velmora
