#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "shell/BaseForm.h"

namespace velmora {

// The thank-you at the end of the feedback: both of its buttons end the rating flow. It leaves the
// rating policy alone.
class ThxForm : public BaseForm {
public:
    static constexpr engine::Vec2 kGreenButtonPosition{0, -240};
    // Not where the other forms have theirs.
    static constexpr engine::Vec2 kCloseButtonPosition{242, 323};

    static engine::RefPtr<ThxForm> create(bool fromGameOver);

    using BaseForm::init;
    virtual bool init(bool fromGameOver);

    void onBtnClose(engine::Node* sender);
    void onClose() override;

    bool isFromGameOver() const { return fromGameOver_; }

private:
    bool fromGameOver_ = false;
};

} // namespace velmora
