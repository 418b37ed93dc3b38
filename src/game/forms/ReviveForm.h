#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/skeletal/ArmatureFileHold.h"
#include "forms/AnswerLatch.h"
#include "shell/BaseForm.h"

namespace velmora {

// The offer to go on with a lost game for a rewarded video. The form only starts the video or gives
// the offer up; the revive itself is the scene's, once the video has paid out. Each form sends the
// analytics event "show" once when it is built and "watch" once when its watch button is
// pressed.
class ReviveForm : public BaseForm {
public:
    static constexpr const char* kAnimationFile = "Animations/ani_jiesuan_block.ExportJson";
    static constexpr const char* kArmatureName = "ani_jiesuan_block";
    static constexpr const char* kMovement = "Animation1";
    static constexpr const char* kEvent = "f_revive_form";
    static constexpr const char* kEventParameter = "tag";
    static constexpr engine::Vec2 kWatchButtonPosition{0, -238};

    // Registers the block animation file; the form gives it back when it is destroyed.
    ReviveForm();

    static engine::RefPtr<ReviveForm> create();
    bool init() override;

    // Closes the form first, then asks the host for the video, or gives the offer up when no video
    // is ready any more.
    void onBtnWatch(engine::Node* sender);
    // Closes the form and gives the offer up.
    void onBtnClose(engine::Node* sender);
    void onClose() override;

private:
    engine::ArmatureFileHold animationFile_;
    AnswerLatch answer_;
};

} // namespace velmora
