#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "forms/FeedbackItem.h"
#include "shell/BaseForm.h"

#include <string>
#include <vector>

namespace velmora {

// Follows a rating below five stars: five reasons to tick, then submit (on to the thank-you) or cancel
// and close (the end of the rating flow). The reasons ticked go with the submit to the host's
// analytics as one event.
class FeedbackForm : public BaseForm {
public:
    static constexpr int kItemCount = 5;
    static constexpr const char* kEvent = "f_feedback_form";
    static constexpr const char* kReasonsParameter = "reasons";
    // The submit and cancel buttons stand in a row at this height.
    static constexpr engine::Vec2 kButtonRowPosition{0, -262};
    static constexpr engine::Vec2 kSubmitButtonPosition{-135, 0}; // in the row
    static constexpr engine::Vec2 kCancelButtonPosition{135, 0};  // in the row
    static constexpr engine::Vec2 kCloseButtonPosition{256, 342};
    // Where item `number` stands, top to bottom.
    static constexpr engine::Vec2 itemPosition(int number) { return {0, 143.0f - 62.0f * number}; }

    static engine::RefPtr<FeedbackForm> create(bool fromGameOver);

    using BaseForm::init;
    virtual bool init(bool fromGameOver);

    void onBtnSubmit(engine::Node* sender);
    void onBtnCancel(engine::Node* sender);
    void onBtnClose(engine::Node* sender);
    void onClose() override;
    void initListener();

    bool isFromGameOver() const { return fromGameOver_; }
    const std::vector<FeedbackItem*>& getItems() const { return items_; }
    // The numbers of the ticked reasons joined by commas, e.g. "0,3"; empty when none is ticked.
    std::string getTickedReasons() const;

protected:
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch);

private:
    void addItems();
    void addButtons();

    bool fromGameOver_ = false;
    std::vector<FeedbackItem*> items_; // children, top to bottom
};

} // namespace velmora
