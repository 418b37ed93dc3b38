/*
 * Builds the offer to continue a lost game and sees that it is answered once. The watch button,
 * the close button and onClose share one latch, so whichever comes first decides and the rest do
 * nothing. Either answer closes the form before the next step; watching then starts a video or,
 * with none loaded, posts the same message as a refusal.
 */
#include "forms/ReviveForm.h"

#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/skeletal/Armature.h"
#include "forms/FormParts.h"
#include "shell/JniUtils.h"

namespace velmora {

namespace {

constexpr const char* kSentenceFont = "Fonts/font_common.fnt";
constexpr float kSentenceFontSize = 27;
constexpr engine::Vec2 kCaptionOnButton{161, 82};

void post(int type) {
    MessageDispatcher::getInstance()->dispatch(type);
}

} // namespace

// The file is held from construction on, so it is registered before init() creates the armature
// from it.
ReviveForm::ReviveForm() : animationFile_(kAnimationFile) {}

engine::RefPtr<ReviveForm> ReviveForm::create() {
    return engine::createInitialised<ReviveForm>();
}

bool ReviveForm::init() {
    if (!BaseForm::init()) {
        return false;
    }
    setFormID(FORM_REVIVE);
    addFormPanel(*this, "game_revive_continue.png");
    if (engine::RefPtr<engine::Armature> blocks = engine::Armature::create(kArmatureName)) {
        blocks->setPosition({0, 80});
        blocks->play(kMovement);
        addChild(blocks);
    }
    addFormLabel(*this, kSentenceFont, "Continue with 3 single jewels", {0, -80}, kSentenceFontSize);
    addFormLabel(*this, kSentenceFont, "watch ads 3 times at most", {0, -120}, kSentenceFontSize);
    if (SimpleButton* watch = addFormButton(*this, "common_btn_green.png", kWatchButtonPosition,
                                            [this](engine::Node* sender) { onBtnWatch(sender); })) {
        // Added to the button, not the form, so the position is in the button's own coordinates.
        addFormSprite(*watch, "game_revive_free.png", kCaptionOnButton);
    }
    addFormSprite(*this, "common_form_flower.png", {-170, -227});
    if (engine::Sprite* flower = addFormSprite(*this, "common_form_flower.png", {170, -227})) {
        flower->setFlippedX(true);
    }
    addFormButton(*this, "common_btn_close.png", {256, 342},
                  [this](engine::Node* sender) { onBtnClose(sender); });
    JniUtils::logEventSS(kEvent, kEventParameter, "show");
    return true;
}

void ReviveForm::onBtnWatch(engine::Node*) {
    if (!answer_.take()) {
        return;
    }
    // Closing may release this form.
    const engine::RefPtr<ReviveForm> keepAlive(this);
    JniUtils::logEventSS(kEvent, kEventParameter, "watch");
    post(MSG_CLOSE_FORM);
    // Checked at the press, since a video's readiness can change while the form is open.
    if (JniUtils::isVideoAdLoaded()) {
        JniUtils::showVideoAd(WAIT_REVIVE);
    } else {
        post(MSG_REVIVE_FORM_DONE);
    }
}

void ReviveForm::onBtnClose(engine::Node*) {
    // Once watching has been chosen, a late close must not also report the offer as given up.
    if (!answer_.take()) {
        return;
    }
    const engine::RefPtr<ReviveForm> keepAlive(this);
    post(MSG_CLOSE_FORM);
    post(MSG_REVIVE_FORM_DONE);
}

void ReviveForm::onClose() {
    onBtnClose(nullptr);
}

} // namespace velmora
