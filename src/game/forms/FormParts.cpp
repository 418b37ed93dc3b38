#include "forms/FormParts.h"

#include "engine/draw/NineSliceSprite.h"
#include "engine/draw/Sprite.h"

namespace velmora {

namespace {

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
    if (button) {
        addFormSprite(*button, frame, kGreenButtonCaption);
    }
}

void addRatePanels(engine::Node& form, float innerY, float lowerY) {
    addFormSprite(form, "common_form_bg.png", {0, 0});
    if (engine::RefPtr<engine::NineSliceSprite> inner =
            engine::NineSliceSprite::createWithSpriteFrameName("common_rate_black1.png", kInnerPanelCentre)) {
        inner->setPreferredSize(kInnerPanelSize);
        inner->setPosition({0, innerY});
        form.addChild(inner);
    }
    addFormSprite(form, "common_rate_black2.png", {0, lowerY});
}

} // namespace velmora
