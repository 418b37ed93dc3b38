/*
 * Builds a bare form through the engine's shared create-and-initialise helper.
 */
#include "shell/BaseForm.h"

namespace velmora {

engine::RefPtr<BaseForm> BaseForm::create() {
    return engine::createInitialised<BaseForm>();
}

} // namespace velmora
