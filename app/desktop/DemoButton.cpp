/*
 * Wraps a node as a pressable button. Touch callbacks claim a touch that begins inside, follow it
 * through setHeld, and fire onPress when it ends inside. The face is a child that setHeld
 * recolours, while the scale is applied to the button itself.
 */
#include "DemoButton.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"

namespace velmora::desktop {

engine::RefPtr<DemoButton> DemoButton::create(engine::RefPtr<engine::Node> face,
                                              std::function<void()> onPress) {
    auto button = engine::makeRef<DemoButton>();
    // The size is measured before the face is moved, and the bounding box takes in any scale the
    // face already has.
    const engine::Size size = face->getBoundingBox().size;
    button->setContentSize(size);
    button->setAnchorPoint({0.5f, 0.5f});
    face->setAnchorPoint({0.5f, 0.5f});
    face->setPosition(size.width / 2, size.height / 2);
    button->addChild(face);
    button->face_ = face.get();
    // The colour is remembered here so that setHeld can restore it exactly, whatever it was.
    button->normalColor_ = face->getColor();
    button->onPress_ = std::move(onPress);
    button->listen();
    return button;
}

void DemoButton::listen() {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const engine::Touch& touch) {
        // Returning false leaves the touch for other listeners, so a hidden button does not block
        // what lies behind it.
        if (!isVisible() || !contains(touch)) {
            return false;
        }
        setHeld(true);
        return true;
    };
    listener->onTouchMoved = [this](const engine::Touch& touch) { setHeld(contains(touch)); };
    listener->onTouchEnded = [this](const engine::Touch& touch) {
        const bool fire = contains(touch);
        // The button is released before the callback runs, and also when the touch ends outside.
        setHeld(false);
        if (fire && onPress_) {
            onPress_();
        }
    };
    listener->onTouchCancelled = [this](const engine::Touch&) { setHeld(false); };
    engine::Director::instance().getEventDispatcher().addListener(listener, this);
}

bool DemoButton::contains(const engine::Touch& touch) const {
    const engine::Size size = getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(touch.getLocation()));
}

void DemoButton::setHeld(bool held) {
    held_ = held;
    setScale(held ? 0.94f : 1.0f);
    // The product is computed as an int, so 255 * 3 does not overflow: it gives 765, then 191.
    const auto darker = [](std::uint8_t c) { return static_cast<std::uint8_t>(c * 3 / 4); };
    face_->setColor(
        held ? engine::Color3B{darker(normalColor_.r), darker(normalColor_.g), darker(normalColor_.b)}
             : normalColor_);
}

} // namespace velmora::desktop
