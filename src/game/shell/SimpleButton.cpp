/*
 * Implements a tap as a small sequence: a touch beginning inside claims the button and enlarges
 * it, leaving the area shrinks it, and lifting inside plays the sound and runs the callback. The
 * factory loads the frame before registering the listener, because the touch area is taken from
 * the sprite's content size.
 */
#include "shell/SimpleButton.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "shell/NodeVisibility.h"
#include "shell/SoundEffect.h"

namespace velmora {

engine::RefPtr<SimpleButton> SimpleButton::createWithSpriteFrameName(std::string_view frameName,
                                                                     Callback callback) {
    engine::RefPtr<SimpleButton> button = engine::makeRef<SimpleButton>();
    if (!button->initWithSpriteFrameName(frameName)) {
        return nullptr;
    }
    button->callback_ = std::move(callback);
    button->touchEnabled_ = true;
    button->registerTouchListener();
    return button;
}

void SimpleButton::registerTouchListener() {
    touchRect_ = engine::Rect({0, 0}, getContentSize());
    engine::RefPtr<engine::TouchListener> listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->forwardTo(this, &SimpleButton::onTouchBegan, &SimpleButton::onTouchMoved,
                        &SimpleButton::onTouchEnded, &SimpleButton::onTouchCancelled);
    engine::Director::getInstance().getEventDispatcher().addListener(listener, this);
}

void SimpleButton::updateContentSize(const engine::Size& size) {
    setContentSize(size);
    touchRect_ = engine::Rect({0, 0}, size);
}

void SimpleButton::playEffect() {
    if (buttonEffect_ == BUTTON_EFFECT_SCALE) {
        setScale(kPressedScale);
    }
}

void SimpleButton::stopEffect() {
    if (buttonEffect_ == BUTTON_EFFECT_SCALE) {
        // Resets to exactly 1, so a button with this effect cannot keep a different resting scale.
        setScale(1.0f);
    }
}

void SimpleButton::setGray(bool gray) {
    // The flag changes only if the sprite accepted the request, so isGray tells what is really
    // drawn.
    if (setGrayscale(gray)) {
        isGray_ = gray;
    }
}

bool SimpleButton::isInside(const engine::Touch& touch) const {
    // The conversion takes the node's scale into account: while pressed at 1.1, a button 100 wide
    // answers over 110.
    return touchRect_.containsPoint(convertToNodeSpace(touch.getLocation()));
}

bool SimpleButton::onTouchBegan(const engine::Touch& touch) {
    if (!touchEnabled_ || !isInside(touch) || !isVisibleUpToRoot(*this)) {
        return false;
    }
    playEffect();
    return true;
}

// Leaving does not give up the touch. Coming back does not enlarge the button again, yet lifting
// the finger there still clicks.
void SimpleButton::onTouchMoved(const engine::Touch& touch) {
    if (!isInside(touch)) {
        stopEffect();
    }
}

void SimpleButton::onTouchEnded(const engine::Touch& touch) {
    if (!isInside(touch)) {
        stopEffect();
        return;
    }
    // The callback may close the form that holds this button.
    const engine::RefPtr<SimpleButton> keepAlive(this);
    stopEffect();
    playSoundEffect(sndEffect_);
    if (callback_) {
        // Calling a copy allows the callback to replace callback_ without destroying the function
        // that is running.
        const Callback callback = callback_;
        callback(this);
    }
}

void SimpleButton::onTouchCancelled(const engine::Touch&) {
    stopEffect();
}

} // namespace velmora
