/*
 * Builds the tray and carries out what is decided about its pieces. init makes the dimmer, the
 * three Shapes and the touch listener once; later calls refill, move or empty those same Shapes.
 * The slide-in and the revive both switch the listener off and rely on a callback at the end of
 * their animation to switch it on again, so code that stops those actions has to do that itself,
 * as reset does. selectedIndex_ ties the parts together: a touch sets it, and onPlaceSuc and
 * onPlaceFailed act on the slot it names.
 */
#include "core/TouchBoard.h"

#include "core/BlockPool.h"
#include "core/BlockType.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/actions/Actions.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "shell/MaskLayer.h"
#include "shell/SimpleButton.h"
#include "shell/SoundEffect.h"

#include <algorithm>
#include <cstdlib>

namespace velmora {

namespace {

constexpr const char* kMaskFrame = "common_ui_mask.png";
constexpr const char* kCircleFrame = "game_rotate_circle.png";
constexpr const char* kVideoFrame = "game_power_video.png";
constexpr std::uint8_t kDimmerOpacity = 125;
constexpr float kSlideInTime = 0.2f;
constexpr float kCircleTurnTime = 1.2f;
constexpr float kCircleTurnDegrees = 180;
constexpr float kVideoBobTime = 0.5f;
constexpr float kVideoBobHeight = 10;
// The revive drop: pieces appear this far above their slot, one after the other.
constexpr float kReviveRaise = 300;
constexpr float kReviveStagger = 0.1f;
constexpr float kReviveGrowTime = 0.5f;
constexpr float kReviveHoldTime = 0.5f;
constexpr float kReviveLandTime = 0.3f;
constexpr int kOneBlockShape = 0;

// A colour drawn uniformly from the seven: a fraction in [0, 1) from rand, times 7, plus 1.
int randomBlockType() {
    // Adding 1.0 as a double keeps the fraction below 1 and cannot overflow, even where RAND_MAX
    // is the largest int. A fraction of 0.5 gives 4.5, cut to 4; the highest fractions stay below
    // 8 and give 7.
    const double fraction = std::rand() / (static_cast<double>(RAND_MAX) + 1.0);
    return std::clamp(static_cast<int>(fraction * 7 + 1), static_cast<int>(BLOCK_TYPE_FIRST),
                      static_cast<int>(BLOCK_TYPE_LAST));
}

} // namespace

engine::RefPtr<TouchBoard> TouchBoard::create(engine::Size slotSize, float trayScale) {
    return engine::createInitialised<TouchBoard>(slotSize, trayScale);
}

bool TouchBoard::init(engine::Size slotSize, float trayScale) {
    if (!Node::init()) {
        return false;
    }
    slotSize_ = slotSize;
    trayScale_ = trayScale;
    createDimmer();
    createShapes();
    registerTouchListener();
    return true;
}

float TouchBoard::getLift(int rowCount) {
    // Half the piece's height, at 80 per row and 2 between rows, plus a fixed 180. One row gives
    // 40 + 180 = 220, three rows give 122 + 180 = 302.
    return (80.0f * rowCount + 2.0f * (rowCount - 1)) * 0.5f + 180.0f;
}

engine::Vec2 TouchBoard::getPosByIndex(int index) const {
    // Slots lie one slot width apart on the line y = 0. With a width of 200 the centres are at x =
    // -200, 0 and 200. The index is not checked here.
    return {slotSize_.width * index - slotSize_.width, 0};
}

void TouchBoard::createDimmer() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // The dimmer sits at the tray's own origin, so it is made twice the visible size to reach well
    // beyond the tray on each side.
    const engine::Size size = visible * 2;
    dimmer_ = MaskLayer::create(kMaskFrame, size, kDimmerOpacity);
    // Without the mask picture a plain dimmer of the same size and opacity takes its place,
    // because reset, revive and onReviveLanded use dimmer_ without a null check.
    if (!dimmer_) {
        dimmer_ = MaskLayer::createBlank(size, kDimmerOpacity);
    }
    dimmer_->setPosition(0, 0);
    dimmer_->setVisible(false);
    addChild(dimmer_);
}

void TouchBoard::createShapes() {
    for (int i = 0; i < kSlotCount; ++i) {
        const engine::Vec2 centre = getPosByIndex(i);
        // The rectangles are in the tray's node space, centred on the slots, so they stay valid
        // while the tray itself moves. With slots 200 wide, slot 0 covers x from -300 to -100.
        touchRects_[i] = engine::Rect(centre.x - slotSize_.width / 2, centre.y - slotSize_.height / 2,
                                      slotSize_.width, slotSize_.height);
        shapes_[i] = Shape::create();
        shapes_[i]->setPosition(centre);
        shapes_[i]->setScale(trayScale_);
        addChild(shapes_[i], kShapeZOrder);
    }
}

void TouchBoard::registerTouchListener() {
    touchListener_ = engine::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->forwardTo(this, &TouchBoard::onTouchBegan, &TouchBoard::onTouchMoved,
                              &TouchBoard::onTouchEnded, &TouchBoard::onTouchCancelled);
    engine::Director::getInstance().getEventDispatcher().addListener(touchListener_, this);
}

Shape* TouchBoard::getShape(int index) const {
    // An index outside the slots gives null. selectedIndex_ starts at -1, so selectedShape also
    // returns null until a touch has hit a slot.
    return index >= 0 && index < kSlotCount ? shapes_[index].get() : nullptr;
}

Shape* TouchBoard::selectedShape() const {
    return getShape(selectedIndex_);
}

// ---- rotation mode ----

void TouchBoard::createRotateNode() {
    if (rotateNode_) {
        return;
    }
    rotateNode_ = engine::Node::create();
    rotateNode_->setPosition(0, 0);
    for (int i = 0; i < kSlotCount; ++i) {
        circles_[i] = engine::Sprite::createWithSpriteFrameName(kCircleFrame);
        // A slot whose picture cannot be made simply has no circle; setCircleVisible checks for
        // that null.
        if (!circles_[i]) {
            continue;
        }
        circles_[i]->setPosition(getPosByIndex(i));
        circles_[i]->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kCircleTurnTime, kCircleTurnDegrees)));
        rotateNode_->addChild(circles_[i]);
    }
    addChild(rotateNode_, kRotateNodeZOrder);
}

// Does nothing until createRotateNode has run. Clearing rotateTap_ on hiding means that a finger
// still down no longer turns the piece when it lifts.
void TouchBoard::setRotateVisible(bool visible) {
    if (!rotateNode_) {
        return;
    }
    rotateNode_->setVisible(visible);
    if (!visible) {
        rotateTap_ = false;
        return;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        setCircleVisible(i, !shapes_[i]->isEmpty());
    }
}

bool TouchBoard::isRotateVisible() const {
    return rotateNode_ && rotateNode_->isVisible();
}

void TouchBoard::setCircleVisible(int index, bool visible) {
    if (index >= 0 && index < kSlotCount && circles_[index]) {
        circles_[index]->setVisible(visible);
    }
}

// ---- the scene's decisions ----

void TouchBoard::createNextGroup(const std::vector<int>& ids) {
    const std::size_t count = std::min<std::size_t>(kSlotCount, ids.size());
    for (std::size_t i = 0; i < count; ++i) {
        shapes_[i]->createNext(ids[i], randomBlockType());
    }
    // Touches stay off until the callback at the end of the slide. Older actions are stopped
    // before the new one starts, so an earlier slide can neither pull the tray along nor switch
    // touches on too soon.
    touchListener_->setEnabled(false);
    stopAllActions();
    const float screenWidth = engine::Director::getInstance().getVisibleSize().width;
    setPosition(restPos_ + engine::Vec2(screenWidth, 0));
    runAction(
        engine::Sequence::create(engine::MoveTo::create(kSlideInTime, restPos_),
                                 engine::CallFunc::create([this] { touchListener_->setEnabled(true); })));
}

void TouchBoard::onPlaceSuc() {
    Shape* shape = selectedShape();
    if (!shape) {
        return;
    }
    // The Shape node itself goes back to its slot, since the next piece is built in the same node.
    // The message is posted last, so its receivers find the slot already cleared, and it is posted
    // only in rotation mode.
    putAtRest(*shape, selectedIndex_);
    shape->clearData();
    if (isRotateVisible()) {
        MessageDispatcher::getInstance()->dispatch(MSG_PLACE_SUCCEEDED);
    }
}

void TouchBoard::onPlaceFailed() {
    Shape* shape = selectedShape();
    if (!shape) {
        return;
    }
    // The index is copied for the callback because another touch may change selectedIndex_ while
    // the piece is still flying.
    const int index = selectedIndex_;
    // Stopping the pick-up action also drops its pending MSG_SHAPE_DRAGGING, which would otherwise
    // be posted after the refusal.
    shape->stopAllActions();
    shape->setLocalZOrder(kShapeZOrder);
    shape->setLifted(false);
    // Undoes the shrinking that pickUp applied to each block.
    for (const auto& block : shape->getBlocks()) {
        block->setScale(1.0f);
    }
    auto flyBack = engine::Spawn::create(engine::MoveTo::create(0.1f, getPosByIndex(index)),
                                         engine::ScaleTo::create(0.1f, trayScale_));
    auto landed = engine::CallFunc::create([this, index] {
        playSoundEffect(kDropBackSound);
        // leaveRotateTap hid this slot's circle when the drag began. The mode is asked again on
        // landing, because it may have been switched off during the flight.
        if (isRotateVisible()) {
            setCircleVisible(index, true);
        }
    });
    shape->runAction(engine::Sequence::create(flyBack, landed));
}

bool TouchBoard::isAllEmpty() const {
    return std::all_of(shapes_.begin(), shapes_.end(), [](const auto& shape) { return shape->isEmpty(); });
}

void TouchBoard::putAtRest(Shape& shape, int index) {
    // Actions go first: a MoveTo or ScaleTo still running would overwrite the position and scale
    // set below.
    shape.stopAllActions();
    shape.setLocalZOrder(kShapeZOrder);
    shape.setLifted(false);
    shape.setPosition(getPosByIndex(index));
    shape.setScale(trayScale_);
}

void TouchBoard::cleanup() {
    // With the pool gone the application is ending, and the blocks simply go with the tray.
    if (BlockPool::getInstanceIfExists()) {
        for (const auto& shape : shapes_) {
            // Slots are null if init failed before createShapes ran.
            if (shape) {
                shape->forceClear();
            }
        }
    }
    Node::cleanup();
}

void TouchBoard::reset() {
    for (int i = 0; i < kSlotCount; ++i) {
        shapes_[i]->forceClear();
        // A reset in the middle of a drag, a fly-back or the revive drop would otherwise leave the
        // slot's next piece wherever the animation stopped.
        putAtRest(*shapes_[i], i);
    }
    // This may cancel a slide-in together with the callback that switches touches back on, hence
    // the explicit setEnabled below.
    stopAllActions();
    setPosition(restPos_);
    touchListener_->setEnabled(true);
    // The revive's end would have hidden it; a reset cancels that end.
    dimmer_->setVisible(false);
    if (rotateNode_) {
        rotateNode_->setVisible(false);
    }
    rotateTap_ = false;
}

void TouchBoard::revive() {
    dimmer_->setVisible(true);
    touchListener_->setEnabled(false);
    for (int i = 0; i < kSlotCount; ++i) {
        Shape& shape = *shapes_[i];
        shape.forceClear();
        shape.createNext(kOneBlockShape, randomBlockType());
        // Only the last slot's piece ends the revive. Its delay is the longest and the other steps
        // take equally long, so it lands after the others.
        dropIn(shape, i, i == kSlotCount - 1);
    }
}

// Runs wait, grow, hold and land in sequence. The piece grows to full size at its raised position,
// then shrinks to tray scale as it falls. Slot 0 lands after 0.5 + 0.5 + 0.3 = 1.3 seconds, slot 1
// after 1.4 and slot 2 after 1.5.
void TouchBoard::dropIn(Shape& shape, int index, bool last) {
    const engine::Vec2 centre = getPosByIndex(index);
    shape.stopAllActions();
    shape.setPosition(centre + engine::Vec2(0, kReviveRaise));
    shape.setScale(0);
    auto land = engine::Spawn::create(engine::MoveTo::create(kReviveLandTime, centre),
                                      engine::ScaleTo::create(kReviveLandTime, trayScale_));
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps{
        engine::DelayTime::create(kReviveStagger * static_cast<float>(index)),
        engine::EaseBackOut::create(engine::ScaleTo::create(kReviveGrowTime, 1.0f)),
        engine::DelayTime::create(kReviveHoldTime),
        engine::EaseSineIn::create(land),
    };
    if (last) {
        steps.push_back(engine::CallFunc::create([this] { onReviveLanded(); }));
    }
    shape.runAction(engine::Sequence::createWithList(std::move(steps)));
}

void TouchBoard::onReviveLanded() {
    dimmer_->setVisible(false);
    touchListener_->setEnabled(true);
    playSoundEffect(kDropBackSound);
}

// ---- video bomb offer ----

void TouchBoard::showVideoBtn(int index) {
    // The name lookup allows one offer at a time: a second call changes nothing, even for another
    // slot, until hideVideoBtn has removed the button.
    if (getChildByName(kVideoBtnName) || !getShape(index)) {
        return;
    }
    engine::RefPtr<SimpleButton> button = SimpleButton::createWithSpriteFrameName(
        kVideoFrame, [this](engine::Node* sender) { onBtnVideo(sender); });
    if (!button) {
        return;
    }
    const float x = getPosByIndex(index).x;
    // The button starts at the low end of its bob, which is also where each round of the sequence
    // ends, so the repeat shows no jump.
    button->setPosition(x, -kVideoBobHeight);
    addChild(button, kVideoBtnZOrder, kVideoBtnName);
    button->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(kVideoBobTime, {x, kVideoBobHeight}),
                                 engine::MoveTo::create(kVideoBobTime, {x, -kVideoBobHeight}))));
}

void TouchBoard::hideVideoBtn() {
    if (engine::Node* button = getChildByName(kVideoBtnName)) {
        button->removeFromParent();
    }
}

void TouchBoard::onBtnVideo(engine::Node*) {
    // Only posts the request; the button stays until hideVideoBtn is called.
    MessageDispatcher::getInstance()->dispatch(MSG_VIDEO_BOMB_REQUEST);
}

} // namespace velmora
