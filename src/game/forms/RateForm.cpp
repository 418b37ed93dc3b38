/*
 * Builds the rating prompt, turns touches into a star count and the count into the flow's next
 * step. init lays out the panel, stars, text and buttons and then registers the touch listener. A
 * touch that begins on a star selects up to it and starts a drag; moves then reselect by
 * horizontal position alone. The selection lives in the stars themselves, so the rate button
 * counts selected stars. Rating and closing both record their outcome in UserData before the form
 * is closed.
 */
#include "forms/RateForm.h"

#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/draw/Label.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "forms/FormParts.h"
#include "forms/RateFlow.h"
#include "shell/JniUtils.h"
#include "shell/NodeVisibility.h"
#include "shell/UserData.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr const char* kPromptFont = "Fonts/font_common.fnt";
constexpr const char* kPromptText = "Tap the number of stars you'd give us on a scale from 1-5.";
constexpr float kPromptFontSize = 26;
constexpr engine::Size kPromptBox{500, 550};
constexpr engine::Vec2 kPromptPosition{0, -10};
constexpr engine::Vec2 kFlowerPosition{-170, -227};

// A star's box: its content size centred on its position.
engine::Rect starBox(const RateStar& star) {
    const engine::Size size = star.getContentSize();
    const engine::Vec2 position = star.getPosition();
    return {position.x - size.width / 2, position.y - size.height / 2, size.width, size.height};
}

} // namespace

engine::RefPtr<RateForm> RateForm::create(bool fromGameOver) {
    return engine::createInitialised<RateForm>(fromGameOver);
}

bool RateForm::init(bool fromGameOver) {
    if (!BaseForm::init()) {
        return false;
    }
    setFormID(FORM_RATE);
    fromGameOver_ = fromGameOver;
    addRatePanels(*this, 130, -110);
    addFormSprite(*this, "common_text_rate_title.png", {0, 230});
    addStars();
    addPrompt();
    addButtonCaption(addFormButton(*this, "common_btn_green.png", kRateButtonPosition,
                                   [this](engine::Node* sender) { onBtnRate(sender); }),
                     "common_text_rate.png");
    addFormSprite(*this, "common_form_flower.png", kFlowerPosition);
    // The right flower is the left one's picture at x = 170 instead of -170, flipped so that the
    // pair is symmetrical.
    if (engine::Sprite* flower =
            addFormSprite(*this, "common_form_flower.png", {-kFlowerPosition.x, kFlowerPosition.y})) {
        flower->setFlippedX(true);
    }
    addFormButton(*this, "common_btn_close.png", kCloseButtonPosition,
                  [this](engine::Node* sender) { onBtnClose(sender); });
    initListener();
    return true;
}

void RateForm::addStars() {
    for (int index = 0; index < kStarCount; ++index) {
        engine::RefPtr<RateStar> star =
            RateStar::createWithSpriteFrameName(index, "common_rate_star_bg.png", "common_rate_star.png");
        // A star that cannot be built is left out while the others keep their index and place, so
        // the selection code goes by getIndex() and not by the place in stars_.
        if (star) {
            star->setPosition(starPosition(index));
            addChild(star);
            stars_.push_back(star.get());
        }
    }
}

void RateForm::addPrompt() {
    engine::RefPtr<engine::Label> prompt =
        engine::Label::createWithBMFont(kPromptFont, kPromptText, engine::TextHAlignment::Center);
    if (!prompt) {
        return;
    }
    prompt->setBMFontSize(kPromptFontSize);
    prompt->setDimensions(kPromptBox.width, kPromptBox.height);
    prompt->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    prompt->setPosition(kPromptPosition);
    addChild(prompt);
}

void RateForm::initListener() {
    engine::RefPtr<engine::TouchListener> listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->forwardTo(this, &RateForm::onTouchBegan, &RateForm::onTouchMoved, &RateForm::onTouchEnded,
                        &RateForm::onTouchCancelled);
    engine::Director::getInstance().getEventDispatcher().addListener(listener, this);
}

int RateForm::getSelectedCount() const {
    return static_cast<int>(
        std::count_if(stars_.begin(), stars_.end(), [](const RateStar* star) { return star->isSelected(); }));
}

void RateForm::selectUpTo(int last) {
    for (RateStar* star : stars_) {
        star->setSelect(star->getIndex() <= last);
    }
}

bool RateForm::onTouchBegan(const engine::Touch& touch) {
    // A form hidden under another one must not take that one's touches.
    if (!isVisibleUpToRoot(*this)) {
        return false;
    }
    // The star boxes are in the form's coordinates, so the touch has to be converted before the
    // two are compared.
    const engine::Vec2 point = convertToNodeSpace(touch.getLocation());
    int hit = -1;
    for (const RateStar* star : stars_) {
        if (starBox(*star).containsPoint(point)) {
            hit = star->getIndex();
        }
    }
    if (hit != -1) {
        selectUpTo(hit);
    }
    // Index 0 is a valid hit, hence -1 for a miss. A touch that misses leaves the selection as it
    // was, and its later moves are ignored.
    isDragging_ = hit != -1;
    // True even off the stars, so that the swallowing listener claims the touch and it does not
    // reach what lies beneath the form.
    return true;
}

void RateForm::onTouchMoved(const engine::Touch& touch) {
    if (!isDragging_) {
        return;
    }
    const float x = convertToNodeSpace(touch.getLocation()).x;
    int hit = -1;
    // Height is ignored. The stars run left to right, so the first whose left edge lies beyond the
    // finger ends the search. If the boxes were 80 wide, the left edges would be -220, -130, -40,
    // 50 and 140: x = 0 gives index 2, so three stars, and x = -230 leaves -1, so none.
    for (const RateStar* star : stars_) {
        if (starBox(*star).minX() > x) {
            break;
        }
        hit = star->getIndex();
    }
    selectUpTo(hit);
}

void RateForm::onTouchEnded(const engine::Touch&) {
    isDragging_ = false;
}

void RateForm::onTouchCancelled(const engine::Touch&) {
    isDragging_ = false;
}

void RateForm::onBtnRate(engine::Node*) {
    const int count = getSelectedCount();
    // Without a selection the press does nothing and the form stays open.
    if (count == 0) {
        return;
    }
    // Closing may release the form while this handler, called from the form's own button, is still
    // running.
    const engine::RefPtr<RateForm> keepAlive(this);
    UserData::getInstance()->rateGame(count);
    if (count < kStarCount) {
        passRateFlowOn(MSG_OPEN_FEEDBACK, fromGameOver_);
        return;
    }
    endRateFlow(fromGameOver_);
    JniUtils::rate();
}

void RateForm::onBtnClose(engine::Node*) {
    onClose();
}

void RateForm::onClose() {
    const engine::RefPtr<RateForm> keepAlive(this);
    // The close button comes through here too, so it counts as a dismissal just like any other
    // call of onClose.
    UserData::getInstance()->cancelRate();
    endRateFlow(fromGameOver_);
}

} // namespace velmora
