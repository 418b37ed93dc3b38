/*
 * Puts sprites, labels, buttons and whole panels on a form. The helpers for a single part create
 * it, return null if that fails, and otherwise place it, add it to the parent and return a plain
 * pointer. The parent owns the part, so the pointer is good only while the part stays there, and a
 * caller checks it for null before adjusting anything. The panel builders leave out a piece whose
 * picture is missing.
 */
#include "forms/FormParts.h"

#include "engine/draw/NineSliceSprite.h"

namespace velmora {

namespace {

constexpr const char* kBackgroundFrame = "common_form_bg.png";
constexpr const char* kCentreFrame = "common_form_center_bg.png";
constexpr engine::Vec2 kTitlePosition{0, 240};
constexpr engine::Vec2 kCentrePosition{0, 80};
// In the button's own coordinates, since the caption becomes its child.
constexpr engine::Vec2 kGreenButtonCaption{161, 82};
constexpr engine::Rect kInnerPanelCentre{0.4f, 0.4f, 0.1f, 0.1f};
constexpr engine::Size kInnerPanelSize{532, 474};

} // namespace

engine::Sprite* addFormSprite(engine::Node& parent, std::string_view frame, engine::Vec2 position) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        return nullptr;
    }
    sprite->setPosition(position);
    parent.addChild(sprite);
    return sprite.get();
}

engine::Label* addFormLabel(engine::Node& parent, const std::string& font, const std::string& text,
                            engine::Vec2 position, float fontSize) {
    engine::RefPtr<engine::Label> label = engine::Label::createWithBMFont(font, text);
    if (!label) {
        return nullptr;
    }
    label->setBMFontSize(fontSize);
    label->setPosition(position);
    parent.addChild(label);
    return label.get();
}

SimpleButton* addFormButton(engine::Node& parent, std::string_view frame, engine::Vec2 position,
                            SimpleButton::Callback callback) {
    engine::RefPtr<SimpleButton> button = SimpleButton::createWithSpriteFrameName(frame, std::move(callback));
    if (!button) {
        return nullptr;
    }
    button->setPosition(position);
    parent.addChild(button);
    return button.get();
}

void addButtonCaption(SimpleButton* button, std::string_view frame) {
    // Accepts null so that the result of addFormButton() can be passed straight in.
    if (button) {
        addFormSprite(*button, frame, kGreenButtonCaption);
    }
}

void addFormPanel(engine::Node& parent, std::string_view titleFrame) {
    addFormSprite(parent, kBackgroundFrame, {0, 0});
    addFormSprite(parent, titleFrame, kTitlePosition);
    if (engine::Sprite* left = addFormSprite(parent, kCentreFrame, kCentrePosition)) {
        // Both halves share one position: this one is anchored at its right edge and the other at
        // its left, so they meet at x 0. Mirroring the second makes a symmetrical panel out of one
        // picture.
        left->setAnchorPoint({1, 0.5f});
    }
    if (engine::Sprite* right = addFormSprite(parent, kCentreFrame, kCentrePosition)) {
        right->setFlippedX(true);
        right->setAnchorPoint({0, 0.5f});
    }
}

void addRatePanels(engine::Node& form, float innerY, float lowerY) {
    addFormSprite(form, kBackgroundFrame, {0, 0});
    if (engine::RefPtr<engine::NineSliceSprite> inner =
            engine::NineSliceSprite::createWithSpriteFrameName("common_rate_black1.png", kInnerPanelCentre)) {
        // Fixes the panel at 532 x 474 whatever the size of its picture; nine-slice drawing
        // stretches the middle and keeps the corners unstretched.
        inner->setPreferredSize(kInnerPanelSize);
        inner->setPosition({0, innerY});
        form.addChild(inner);
    }
    addFormSprite(form, "common_rate_black2.png", {0, lowerY});
}

} // namespace velmora
