/*
 * Builds the exit dialog from sprites and buttons, then turns taps into bus messages. The form
 * holds no pointer to its scene: cancelling posts a close request, while confirming posts the exit
 * message before it ends the director. A picture that can't be created is left out and the rest of
 * the form still opens.
 */
#include "shell/ExitForm.h"

#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Director.h"
#include "shell/JniUtils.h"
#include "shell/SimpleButton.h"
#include "shell/SoundEffect.h"

namespace velmora {

namespace {

// Measured in the button's own space, as the symbol is added as its child.
constexpr engine::Vec2 kSymbolPos{112, 83};
constexpr float kSymbolScale = 0.7f;

void addSprite(engine::Node& parent, const char* frame, engine::Vec2 position) {
    if (engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame)) {
        sprite->setPosition(position);
        parent.addChild(sprite);
    }
}

} // namespace

engine::RefPtr<ExitForm> ExitForm::create() {
    return engine::createInitialised<ExitForm>();
}

bool ExitForm::init() {
    if (!BaseForm::init()) {
        return false;
    }
    setFormID(FORM_EXIT);
    addSprite(*this, "common_form_bg_small.png", {0, 0});
    addSprite(*this, "common_text_exit_title.png", {0, 50});
    addButton("common_btn_purple_short.png", "common_symbol_cancel.png", kCancelPos, &ExitForm::onBtnCancel);
    addButton("common_btn_green_short.png", "common_symbol_confirm.png", kConfirmPos,
              &ExitForm::onBtnConfirm);
    // The corner button shares the cancel handler, so both ways out behave the same.
    addButton("common_btn_close.png", nullptr, kClosePos, &ExitForm::onBtnCancel);
    // The back key that opens the form plays nothing itself.
    playSoundEffect(SimpleButton::kDefaultSound);
    return true;
}

void ExitForm::addButton(const char* frame, const char* symbol, engine::Vec2 position,
                         void (ExitForm::*handler)(engine::Node*)) {
    // The handler is a member pointer bound to this form, which lets one helper serve all three
    // buttons. The button becomes a child of the form it calls.
    engine::RefPtr<SimpleButton> button = SimpleButton::createWithSpriteFrameName(
        frame, [this, handler](engine::Node* sender) { (this->*handler)(sender); });
    if (!button) {
        return;
    }
    button->setPosition(position);
    if (symbol) {
        if (engine::RefPtr<engine::Sprite> icon = engine::Sprite::createWithSpriteFrameName(symbol)) {
            icon->setPosition(kSymbolPos);
            icon->setScale(kSymbolScale);
            button->addChild(icon);
        }
    }
    addChild(button);
}

void ExitForm::onBtnCancel(engine::Node*) {
    // The scene treats a close message without a payload as meant for the top of its stack.
    MessageDispatcher::getInstance()->dispatch(MSG_CLOSE_FORM);
}

void ExitForm::onBtnConfirm(engine::Node*) {
    // Sent first, so that a BaseScene on the bus raises its lock and ignores further taps and the
    // back key while the game shuts down.
    MessageDispatcher::getInstance()->dispatch(MSG_GAME_EXIT);
    JniUtils::onGameExit();
    engine::Director::getInstance().end();
}

} // namespace velmora
