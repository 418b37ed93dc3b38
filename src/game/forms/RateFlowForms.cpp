/*
 * Opens the rating flow's forms over a scene with one shared opening style and mask opacity, and
 * carries the game-over flag from each request message into the form it asks for.
 */
#include "forms/RateFlowForms.h"

#include "core/MessageType.h"
#include "core/Telegram.h"
#include "forms/FeedbackForm.h"
#include "forms/RateForm.h"
#include "forms/ThxForm.h"
#include "shell/BaseScene.h"

namespace velmora {

void openRateForm(BaseScene& scene, bool fromGameOver) {
    scene.openForm(RateForm::create(fromGameOver).get(), FORM_OPEN_SCALE, BaseScene::kDefaultMaskOpacity);
}

bool openNextRateFlowForm(BaseScene& scene, const Telegram& telegram) {
    if (telegram.type != MSG_OPEN_FEEDBACK && telegram.type != MSG_OPEN_THANKS) {
        return false;
    }
    // Only these two carry the flag; other messages' payloads are other things.
    const bool fromGameOver = telegram.payload && *static_cast<const bool*>(telegram.payload);
    // Holds the created form in a named reference, because the scene takes a raw pointer and the
    // object must still exist when openForm is called.
    engine::RefPtr<BaseForm> form;
    if (telegram.type == MSG_OPEN_FEEDBACK) {
        form = FeedbackForm::create(fromGameOver);
    } else {
        form = ThxForm::create(fromGameOver);
    }
    scene.openForm(form.get(), FORM_OPEN_SCALE, BaseScene::kDefaultMaskOpacity);
    return true;
}

} // namespace velmora
