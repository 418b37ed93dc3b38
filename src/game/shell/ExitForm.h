#pragma once

#include "engine/base/RefPtr.h"
#include "shell/BaseForm.h"

namespace velmora {

// Asks the player to confirm leaving the game. Cancel and close just close the form; confirm locks
// the scene, tells the host and ends the main loop, leaving the form on screen to the end.
class ExitForm : public BaseForm {
public:
    static constexpr engine::Vec2 kCancelPos{-134, -100};
    static constexpr engine::Vec2 kConfirmPos{120, -100};
    static constexpr engine::Vec2 kClosePos{256, 182};

    static engine::RefPtr<ExitForm> create();

    bool init() override;

    void onBtnCancel(engine::Node* sender);
    void onBtnConfirm(engine::Node* sender);

private:
    void addButton(const char* frame, const char* symbol, engine::Vec2 position,
                   void (ExitForm::*handler)(engine::Node*));
};

} // namespace velmora
