#pragma once

#include "core/IMessageHandler.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "shell/BaseForm.h"
#include "shell/FormOpenEffect.h"
#include "shell/FormType.h"
#include "shell/MaskLayer.h"

#include <cstdint>
#include <vector>

namespace engine {
class KeyListener;
}

namespace velmora {

// The base of every interactive scene. It keeps a stack of modal forms over the scene content (only
// the top one shown, all of them over a dimming mask that blocks the scene), a lock that blocks the
// scene, its forms and the back key while something plays out, and the scene's place on the message
// bus from construction to destruction.
//
// Z-orders inside the scene: content below 3, the form mask 3, forms 4, the lock 5.
class BaseScene : public engine::Scene, public IMessageHandler {
public:
    static constexpr int kFormMaskZOrder = 3;
    static constexpr int kFormZOrder = 4;
    static constexpr int kLockMaskZOrder = 5;
    static constexpr std::uint8_t kDefaultMaskOpacity = 125;
    static constexpr const char* kMaskFrame = "common_ui_mask.png";

    static engine::RefPtr<BaseScene> create();

    BaseScene();
    ~BaseScene() override;

    // Subclasses call it first in their own initialising step.
    bool init() override;

    // A null form, or one that already has a parent, is ignored.
    void openForm(BaseForm* form, FormOpenEffect effect, std::uint8_t maskOpacity);
    void closeCurForm();
    // Closes that form wherever it stands on the stack; a form not on it is ignored. Closing one
    // below the top leaves the top form shown.
    void closeForm(const BaseForm* form);
    void closeAllForms();
    BaseForm* getLastForm() const;
    // FORM_NONE for an empty stack.
    FormType getLastFormID() const;
    std::size_t getFormCount() const { return formStack_.size(); }

    void enableScene();
    void disableScene();
    bool isEnabled() const;

    // Overrides call this first, then handle their own types. MSG_CLOSE_FORM closes the top form, or
    // the form its payload names.
    bool handleMessage(const Telegram& telegram) override;

    MaskLayer* getFormMask() const { return formMask_.get(); }
    MaskLayer* getLockMask() const { return lockMask_.get(); }
    engine::KeyListener* getKeyListener() const { return keyListener_.get(); }

protected:
    virtual void onKeyPressed(engine::KeyCode key);
    virtual void onKeyReleased(engine::KeyCode key);

private:
    engine::RefPtr<MaskLayer> createMask(std::uint8_t opacity) const;
    void runOpenEffect(BaseForm& form, FormOpenEffect effect) const;
    static void removeForm(const engine::RefPtr<BaseForm>& form);
    void closeNamedForm(const void* payload);

    engine::RefPtr<MaskLayer> lockMask_;
    engine::RefPtr<MaskLayer> formMask_;
    // Bottom first. The scene graph owns the forms; the extra references only keep an entry valid if
    // someone else takes a form out of the scene.
    std::vector<engine::RefPtr<BaseForm>> formStack_;
    engine::RefPtr<engine::KeyListener> keyListener_;
};

} // namespace velmora
