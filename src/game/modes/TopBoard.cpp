/*
 * Builds the score bar and its menu from child nodes and keeps the current score twice: the real
 * total, which changes at once, and the shown one, which a keyed timer raises point by point.
 * Resetting and sliding use the two container nodes without a null check, so init() must have
 * succeeded first. The control button slides one container out and the other in. Home and replay
 * only dispatch a message and leave the action to its receiver.
 */
#include "modes/TopBoard.h"

#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Director.h"
#include "shell/SimpleButton.h"

#include <string>

namespace velmora {

namespace {

constexpr const char* kFuncButtonFrame = "game_func_btn.png";
constexpr engine::Vec2 kButtonIconPosition{109, 66};

void addSprite(engine::Node& parent, const char* frame, engine::Vec2 position) {
    if (engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame)) {
        sprite->setPosition(position);
        parent.addChild(sprite);
    }
}

// Returns null when the label cannot be created. showNumber() skips a null label, so the scores
// keep working without a display.
engine::RefPtr<engine::Label> addLabel(engine::Node& parent, const char* font, engine::Vec2 position) {
    engine::RefPtr<engine::Label> label = engine::Label::createWithBMFont(font, "0");
    if (label) {
        label->setPosition(position);
        parent.addChild(label);
    }
    return label;
}

void showNumber(engine::Label* label, int value) {
    if (label) {
        label->setString(std::to_string(value));
    }
}

} // namespace

engine::RefPtr<TopBoard> TopBoard::create() {
    return engine::createInitialised<TopBoard>();
}

bool TopBoard::init() {
    if (!Node::init()) {
        return false;
    }
    buildScoreNode();
    buildFuncNode();
    return true;
}

void TopBoard::buildScoreNode() {
    scoreNode_ = engine::Node::create();
    addChild(scoreNode_);
    addSprite(*scoreNode_, "game_score_bestbg.png", {-164, -18});
    bestLabel_ = addLabel(*scoreNode_, "Fonts/font_best_score.fnt", {-154, 0});
    addSprite(*scoreNode_, "game_score_curbg.png", {100, -18});
    curLabel_ = addLabel(*scoreNode_, "Fonts/font_cur_score.fnt", {100, 0});
}

void TopBoard::buildFuncNode() {
    funcNode_ = engine::Node::create();
    funcNode_->setPosition(kFuncNodeX, 0);
    // Closed, the menu has no size and sits at the x of the control button, so on opening it seems
    // to grow out of that button.
    funcNode_->setScale(0);
    addChild(funcNode_);
    if (SimpleButton* home = addButton(*funcNode_, kFuncButtonFrame, {-180, -3}, &TopBoard::onBtnHome)) {
        addSprite(*home, "common_icon_home.png", kButtonIconPosition);
    }
    if (SimpleButton* replay = addButton(*funcNode_, kFuncButtonFrame, {90, -3}, &TopBoard::onBtnReplay)) {
        addSprite(*replay, "common_icon_replay.png", kButtonIconPosition);
    }
    // Added to the bar itself, not to the menu node, whose scale of 0 would hide the button that
    // opens it.
    addButton(*this, "game_btn_control.png", {kFuncNodeX, 0}, &TopBoard::onBtnControl);
}

SimpleButton* TopBoard::addButton(engine::Node& parent, const char* frame, engine::Vec2 position,
                                  ButtonHandler handler) {
    // The buttons are the bar's own children, so they never call back into a destroyed bar.
    engine::RefPtr<SimpleButton> button = SimpleButton::createWithSpriteFrameName(
        frame, [this, handler](engine::Node* sender) { (this->*handler)(sender); });
    if (!button) {
        return nullptr;
    }
    button->setPosition(position);
    parent.addChild(button);
    // The parent holds the button from here on; the plain pointer is only for adding an icon and
    // must not outlive the parent's hold.
    return button.get();
}

void TopBoard::setBestScore(int score) {
    bestScore_ = score;
    showNumber(bestLabel_.get(), bestScore_);
}

// Shows the score without counting up. A count-up still running is not stopped, but its remaining
// ticks find nothing left to add.
void TopBoard::setCurScore(int score) {
    curScore_ = score;
    shownScore_ = score;
    showShownScore();
}

void TopBoard::addScore(int points) {
    // The old timer runs at an interval worked out for the old gap, so it goes before a new one is
    // set.
    unschedule(kCountUpKey);
    curScore_ += points;
    const int gap = curScore_ - shownScore_;
    // Also keeps a zero gap out of the division below and a negative one out of the unsigned
    // repeat count.
    if (gap <= 0) {
        shownScore_ = curScore_;
        showShownScore();
        return;
    }
    // Example: with 104 shown of 110, adding 20 makes the total 130 and the gap 26, so a tick
    // comes about every 0.019 s.
    schedule([this](float elapsed) { increaseScore(elapsed); }, kCountUpSeconds / static_cast<float>(gap),
             static_cast<unsigned>(gap), 0, kCountUpKey);
}

void TopBoard::increaseScore(float) {
    // The guard makes surplus ticks harmless: the shown score cannot be counted past the total.
    if (shownScore_ < curScore_) {
        ++shownScore_;
        showShownScore();
    }
}

void TopBoard::showShownScore() {
    showNumber(curLabel_.get(), shownScore_);
}

void TopBoard::reset() {
    unschedule(kCountUpKey);
    bestScore_ = 0;
    curScore_ = 0;
    shownScore_ = 0;
    showNumber(bestLabel_.get(), 0);
    showNumber(curLabel_.get(), 0);
    isFuncNodeOpen_ = false;
    // Running actions are stopped before the position is set, since a slide still under way would
    // move the node off again.
    scoreNode_->stopAllActions();
    scoreNode_->setPosition(0, 0);
    funcNode_->stopAllActions();
    funcNode_->setPosition(kFuncNodeX, 0);
    funcNode_->setScale(0);
}

void TopBoard::openFuncNode() {
    // The flag changes when the slide starts, not when it ends, so a press during the slide turns
    // it round.
    isFuncNodeOpen_ = true;
    const float visibleWidth = engine::Director::getInstance().getVisibleSize().width;
    // Stopping the earlier slide keeps two moves from pulling at the same node; the new one starts
    // from wherever the node is now.
    scoreNode_->stopAllActions();
    scoreNode_->runAction(engine::MoveTo::create(kSlideSeconds, {-visibleWidth, 0}));
    funcNode_->stopAllActions();
    funcNode_->runAction(engine::Spawn::create(engine::ScaleTo::create(kSlideSeconds, 1.0f),
                                               engine::MoveTo::create(kSlideSeconds, {0, 0})));
}

// The reverse of opening: the score boxes return to 0 while the menu shrinks back to its closed
// place and scale, the same values buildFuncNode() and reset() set.
void TopBoard::closeFuncNode() {
    isFuncNodeOpen_ = false;
    scoreNode_->stopAllActions();
    scoreNode_->runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
    funcNode_->stopAllActions();
    funcNode_->runAction(engine::Spawn::create(engine::ScaleTo::create(kSlideSeconds, 0.0f),
                                               engine::MoveTo::create(kSlideSeconds, {kFuncNodeX, 0})));
}

void TopBoard::onBtnControl(engine::Node*) {
    if (isFuncNodeOpen_) {
        closeFuncNode();
    } else {
        openFuncNode();
    }
}

void TopBoard::onBtnHome(engine::Node*) {
    MessageDispatcher::getInstance()->dispatch(MSG_GO_HOME);
}

void TopBoard::onBtnReplay(engine::Node*) {
    MessageDispatcher::getInstance()->dispatch(MSG_REPLAY);
}

} // namespace velmora
