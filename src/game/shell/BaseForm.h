#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "shell/FormType.h"

namespace velmora {

// The base of every modal form. It draws nothing itself: each form adds its background and buttons as
// children placed around the form's origin, which the scene puts at the centre of the screen. A form
// closes itself by posting MSG_CLOSE_FORM, so it needs no pointer to its scene.
class BaseForm : public engine::Node {
public:
    static engine::RefPtr<BaseForm> create();

    // Called by the scene just before the form is removed.
    virtual void beforeClose() {}
    // The back key while this form is on top: the forms it closes do what their close button does;
    // the others ignore it.
    virtual void onClose() {}
    virtual FormType getFormID() const { return formID_; }
    virtual void setFormID(FormType formID) { formID_ = formID; }

private:
    FormType formID_ = FORM_NONE;
};

} // namespace velmora
