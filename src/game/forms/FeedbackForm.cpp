/*
 * Shows a list of reasons to tick and reports the ticked ones on submit. init() lays out the
 * panels, items and buttons and then registers a touch listener, through which taps reach the
 * items; the buttons call back on their own. Submit logs the reasons and moves on to the
 * thank-you, while cancel and close both go through onClose() to end the rating flow. Either way
 * out passes on the fromGameOver_ flag stored by init().
 */
#include "forms/FeedbackForm.h"

#include "core/MessageType.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "forms/FormParts.h"
#include "forms/RateFlow.h"
#include "shell/JniUtils.h"
#include "shell/NodeVisibility.h"

namespace velmora {

engine::RefPtr<FeedbackForm> FeedbackForm::create(bool fromGameOver) {
    return engine::createInitialised<FeedbackForm>(fromGameOver);
}

bool FeedbackForm::init(bool fromGameOver) {
    if (!BaseForm::init()) {
        return false;
    }
    setFormID(FORM_FEEDBACK);
    fromGameOver_ = fromGameOver;
    addRatePanels(*this, 70, -170);
    addFormSprite(*this, "common_text_fb_title.png", {0, 240});
    addItems();
    addButtons();
    initListener();
    return true;
}

void FeedbackForm::addItems() {
    for (int number = 0; number < kItemCount; ++number) {
        if (engine::RefPtr<FeedbackItem> item = FeedbackItem::create(number)) {
            // The items stand at heights 143, 81, 19, -43 and -105. The step of 62 equals the item
            // height, so the boxes touch without overlapping.
            item->setPosition(itemPosition(number));
            addChild(item);
            // A plain pointer, good only while the item stays a child; code that removes an item
            // must drop it from items_ too.
            items_.push_back(item.get());
        }
    }
}

void FeedbackForm::addButtons() {
    engine::RefPtr<engine::Node> row = engine::Node::create();
    // The buttons are placed relative to this row, so submit stands at (-135, -262) on the form.
    row->setPosition(kButtonRowPosition);
    addChild(row);
    addFormButton(*row, "common_btn_submit.png", kSubmitButtonPosition,
                  [this](engine::Node* sender) { onBtnSubmit(sender); });
    addFormButton(*row, "common_btn_cancel.png", kCancelButtonPosition,
                  [this](engine::Node* sender) { onBtnCancel(sender); });
    addFormButton(*this, "common_btn_close.png", kCloseButtonPosition,
                  [this](engine::Node* sender) { onBtnClose(sender); });
}

void FeedbackForm::initListener() {
    // Claims every touch to hear its end, but lets it on to what lies behind.
    engine::RefPtr<engine::TouchListener> listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->forwardTo(this, &FeedbackForm::onTouchBegan, &FeedbackForm::onTouchMoved,
                        &FeedbackForm::onTouchEnded, &FeedbackForm::onTouchCancelled);
    engine::Director::getInstance().getEventDispatcher().addListener(listener, this);
}

std::string FeedbackForm::getTickedReasons() const {
    std::string reasons;
    for (int number = 0; number < static_cast<int>(items_.size()); ++number) {
        if (items_[number]->isTicked()) {
            reasons += (reasons.empty() ? "" : ",") + std::to_string(number);
        }
    }
    return reasons;
}

bool FeedbackForm::onTouchBegan(const engine::Touch&) {
    // A form hidden under another one must not tick on that one's taps.
    return isVisibleUpToRoot(*this);
}

void FeedbackForm::onTouchMoved(const engine::Touch&) {}

void FeedbackForm::onTouchEnded(const engine::Touch& touch) {
    // The items are direct children and getBox() is in their parent's coordinates, so the tap is
    // converted to the form's space. Only the place where the touch ends counts, wherever it
    // began.
    const engine::Vec2 point = convertToNodeSpace(touch.getLocation());
    for (FeedbackItem* item : items_) {
        if (item->getBox().containsPoint(point)) {
            item->onClick();
            // Neighbouring boxes share an edge, such as y 112 between the first two items.
            // Stopping at the first hit keeps one tap from flipping both.
            return;
        }
    }
}

void FeedbackForm::onTouchCancelled(const engine::Touch&) {}

void FeedbackForm::onBtnSubmit(engine::Node*) {
    // Moving the flow on may remove this form, so a reference is held until the method returns.
    const engine::RefPtr<FeedbackForm> keepAlive(this);
    JniUtils::logEventSS(kEvent, kReasonsParameter, getTickedReasons());
    passRateFlowOn(MSG_OPEN_THANKS, fromGameOver_);
}

void FeedbackForm::onBtnCancel(engine::Node*) {
    onClose();
}

void FeedbackForm::onBtnClose(engine::Node*) {
    onClose();
}

void FeedbackForm::onClose() {
    const engine::RefPtr<FeedbackForm> keepAlive(this);
    endRateFlow(fromGameOver_);
}

} // namespace velmora
