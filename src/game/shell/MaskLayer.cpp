/*
 * Builds a stretched sprite, visible or blank, that claims touches inside its rectangle and
 * reports their end to a callback. Both factories lead to the same init, which sizes the node,
 * fixes the touch rectangle and registers a swallowing listener tied to the node.
 */
#include "shell/MaskLayer.h"

#include "engine/draw/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "shell/NodeVisibility.h"

namespace velmora {

engine::RefPtr<MaskLayer> MaskLayer::create(std::string_view frameName, engine::Size size,
                                            std::uint8_t opacity) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        return nullptr;
    }
    return engine::createInitialised<MaskLayer>(frame, size, opacity);
}

engine::RefPtr<MaskLayer> MaskLayer::createBlank(engine::Size size, std::uint8_t opacity) {
    return engine::createInitialised<MaskLayer>(static_cast<engine::SpriteFrame*>(nullptr), size, opacity);
}

bool MaskLayer::init(engine::SpriteFrame* frame, engine::Size size, std::uint8_t opacity) {
    // With a frame the sprite is set up from it, without one by the inherited init; failure of
    // whichever is chosen ends here.
    if (frame ? !initWithSpriteFrame(frame) : !init()) {
        return false;
    }
    setCenterRectNormalized(kWholePicture);
    setContentSize(size);
    setOpacity(opacity);
    // In the node's own coordinates and set only here, so a later change of content size does not
    // move the touch area.
    touchRect_ = engine::Rect({0, 0}, size);
    registerTouchListener();
    return true;
}

void MaskLayer::registerTouchListener() {
    engine::RefPtr<engine::TouchListener> listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->forwardTo(this, &MaskLayer::onTouchBegan, &MaskLayer::onTouchMoved, &MaskLayer::onTouchEnded,
                        &MaskLayer::onTouchCancelled);
    engine::Director::getInstance().getEventDispatcher().addListener(listener, this);
}

bool MaskLayer::onTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 point = convertToNodeSpace(touch.getLocation());
    if (!isVisibleUpToRoot(*this)) {
        // Refusing the touch leaves it to the listeners underneath.
        return false;
    }
    return touchRect_.containsPoint(point);
}

void MaskLayer::onTouchEnded(const engine::Touch&) {
    if (callback_) {
        // The callback may remove the mask or set another callback, so both the mask and the
        // running function are held until it returns.
        const engine::RefPtr<MaskLayer> keepAlive(this);
        const Callback callback = callback_;
        callback(this);
    }
}

void MaskLayer::onTouchMoved(const engine::Touch&) {}

void MaskLayer::onTouchCancelled(const engine::Touch&) {}

} // namespace velmora
