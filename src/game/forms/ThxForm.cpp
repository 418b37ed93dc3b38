/*
 * Builds the thank-you form of the rating flow, where both buttons and onClose lead to the same
 * end of the flow.
 */
#include "forms/ThxForm.h"

#include "forms/FormParts.h"
#include "forms/RateFlow.h"

namespace velmora {

engine::RefPtr<ThxForm> ThxForm::create(bool fromGameOver) {
    return engine::createInitialised<ThxForm>(fromGameOver);
}

bool ThxForm::init(bool fromGameOver) {
    if (!BaseForm::init()) {
        return false;
    }
    setFormID(FORM_THANKS);
    fromGameOver_ = fromGameOver;
    addRatePanels(*this, 130, -110);
    addFormSprite(*this, "common_text_thx.png", {0, 100});
    // One callback serves the green button and the corner button, so the two cannot drift apart.
    const SimpleButton::Callback close = [this](engine::Node* sender) { onBtnClose(sender); };
    addButtonCaption(addFormButton(*this, "common_btn_green.png", kGreenButtonPosition, close),
                     "common_text_close.png");
    addFormButton(*this, "common_btn_close.png", kCloseButtonPosition, close);
    return true;
}

void ThxForm::onBtnClose(engine::Node*) {
    onClose();
}

void ThxForm::onClose() {
    // Closing may release the form, and with it the button whose callback is still running.
    const engine::RefPtr<ThxForm> keepAlive(this);
    endRateFlow(fromGameOver_);
}

} // namespace velmora
