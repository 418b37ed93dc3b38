#include "forms/FormParts.h"

namespace velmora {

namespace {

constexpr const char* kBackgroundFrame = "common_form_bg.png";
constexpr const char* kCentreFrame = "common_form_center_bg.png";
constexpr engine::Vec2 kTitlePosition{0, 240};
constexpr engine::Vec2 kCentrePosition{0, 80};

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

void addFormPanel(engine::Node& parent, std::string_view titleFrame) {
    addFormSprite(parent, kBackgroundFrame, {0, 0});
    addFormSprite(parent, titleFrame, kTitlePosition);
    if (engine::Sprite* left = addFormSprite(parent, kCentreFrame, kCentrePosition)) {
        left->setAnchorPoint({1, 0.5f});
    }
    if (engine::Sprite* right = addFormSprite(parent, kCentreFrame, kCentrePosition)) {
        right->setFlippedX(true);
        right->setAnchorPoint({0, 0.5f});
    }
}

} // namespace velmora
