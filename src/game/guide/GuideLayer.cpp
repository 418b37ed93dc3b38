/*
 * Builds the tutorial overlay and moves it through its script. Setup reads the script first and
 * creates nodes only when there is a step to show. showStep loads the step's strings into board
 * and tray and passes the areas to updateArea, which places stencils and frames, picks the
 * rectangle where touches pass and restarts the finger. The visibility of the two stencils is
 * shared state: the finger code reads it to choose between drag and tap, so the areas must be set
 * before the finger starts. nextStep only moves the index; the screen follows with the next
 * showStep.
 */
#include "guide/GuideLayer.h"

#include "core/PlaceBoard.h"
#include "core/TouchBoard.h"
#include "engine/actions/Actions.h"
#include "engine/draw/ClippingNode.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/FileAccess.h"
#include "engine/scene/Director.h"
#include "guide/GuideScript.h"
#include "shell/NodeVisibility.h"

namespace velmora {

namespace {

// Corners and edges of the highlight frame keep their size when it is stretched.
constexpr engine::Rect kAreaFrameCentre{0.4f, 0.4f, 0.2f, 0.2f};
constexpr float kPressedFingerScale = 0.8f;
// One drag cycle takes 0.5 + 1.0 + 0.5 + 0.2 = 2.2 seconds, one tap cycle 0.5 + 0 + 0.5 = 1
// second.
constexpr float kFingerPressTime = 0.5f;
constexpr float kFingerDragTime = 1.0f;
constexpr float kFingerHoldTime = 0.5f;
constexpr float kFingerReturnTime = 0.2f;
constexpr float kFingerReleaseTime = 0.5f;

// Only (0, 0) means no area: a size of {100, 0} still counts as one.
bool isArea(engine::Size size) {
    return size.width != 0 || size.height != 0;
}

// Both actions run at the same time, so the pair lasts `duration`, not twice that.
engine::RefPtr<engine::Spawn> moveAndScale(float duration, engine::Vec2 to, float scale) {
    return engine::Spawn::create(engine::MoveTo::create(duration, to),
                                 engine::ScaleTo::create(duration, scale));
}

engine::RefPtr<engine::NineSliceSprite> hiddenNineSlice(const char* frame, const engine::Rect& centre) {
    engine::RefPtr<engine::NineSliceSprite> sprite =
        engine::NineSliceSprite::createWithSpriteFrameName(frame, centre);
    // A null sprite is handed on as it is; the code that uses the four stencils and frames checks
    // for it.
    if (sprite) {
        sprite->setVisible(false);
    }
    return sprite;
}

} // namespace

engine::RefPtr<GuideLayer> GuideLayer::create(GuideType type) {
    return engine::createInitialised<GuideLayer>(type);
}

bool GuideLayer::init(GuideType type) {
    if (!engine::Node::init()) {
        return false;
    }
    guideType_ = type;
    // A script without steps has nothing to show: the mode plays a normal game instead.
    if (!loadGuide() || !getCurStep()) {
        return false;
    }
    // Must come before createOverlay, which sizes the dimming picture from the content size.
    // updateArea reads it again for a step without areas.
    setContentSize(engine::Director::getInstance().getVisibleSize());
    createOverlay();
    createFrames();
    createFinger();
    registerTouchListener();
    return true;
}

bool GuideLayer::loadGuide() {
    const std::optional<std::vector<StepData>> steps =
        readGuideScript(engine::FileAccess::getInstance().readText(kScriptFile), guideType_);
    if (!steps) {
        return false;
    }
    steps_ = *steps;
    // An empty script still counts as loaded. The range check in getCurStep then yields null, and
    // that is what makes init fail.
    if (!steps_.empty()) {
        curStep_ = 0;
    }
    return true;
}

void GuideLayer::createOverlay() {
    const engine::Size visible = getContentSize();
    // A plain node carries both cut-outs, so that one clipping node can leave two areas bright at
    // once.
    engine::RefPtr<engine::Node> stencil = engine::Node::create();
    placeStencil_ = hiddenNineSlice(kMaskFrame, engine::NineSliceSprite::kWholePicture);
    touchStencil_ = hiddenNineSlice(kMaskFrame, engine::NineSliceSprite::kWholePicture);
    for (const auto& cutOut : {placeStencil_, touchStencil_}) {
        if (cutOut) {
            stencil->addChild(cutOut);
        }
    }
    engine::RefPtr<engine::ClippingNode> overlay = engine::ClippingNode::create(stencil);
    // Inverted, the stencil marks where the dimming is left out instead of where it is drawn.
    overlay->setInverted(true);
    overlay->setAlphaThreshold(0);
    if (engine::RefPtr<engine::NineSliceSprite> dim =
            engine::NineSliceSprite::createWithSpriteFrameName(kMaskFrame)) {
        dim->setContentSize(visible);
        dim->setOpacity(kDimOpacity);
        overlay->addChild(dim);
    }
    addChild(overlay);
}

void GuideLayer::createFrames() {
    placeFrame_ = hiddenNineSlice(kAreaFrame, kAreaFrameCentre);
    touchFrame_ = hiddenNineSlice(kAreaFrame, kAreaFrameCentre);
    for (const auto& frame : {placeFrame_, touchFrame_}) {
        if (frame) {
            addChild(frame);
        }
    }
}

void GuideLayer::createFinger() {
    finger_ = engine::Sprite::createWithSpriteFrameName(kFingerFrame);
    // The finger is optional: without its picture the demonstrations return early and the rest of
    // the step works as usual.
    if (finger_) {
        // The fingertip is the picture's top-left corner.
        finger_->setAnchorPoint({0, 1});
        finger_->setVisible(false);
        addChild(finger_);
    }
}

void GuideLayer::registerTouchListener() {
    touchListener_ = engine::TouchListener::create();
    // Needed for blocking: a touch claimed by onTouchBegan must not reach the board or the tray as
    // well.
    touchListener_->setSwallowTouches(true);
    touchListener_->forwardTo(this, &GuideLayer::onTouchBegan, &GuideLayer::onTouchMoved,
                              &GuideLayer::onTouchEnded, &GuideLayer::onTouchCancelled);
    engine::Director::getInstance().getEventDispatcher().addListener(touchListener_, this);
}

// The range check covers the initial -1 and an empty script. The pointer leads into steps_, so it
// must not be kept across another loadGuide.
const StepData* GuideLayer::getCurStep() const {
    return curStep_ >= 0 && curStep_ < static_cast<int>(steps_.size()) ? &steps_[curStep_] : nullptr;
}

bool GuideLayer::isLastStep() const {
    const StepData* step = getCurStep();
    // A number that leads back to this step or an earlier one would repeat the tutorial for ever.
    return !step || step->step <= curStep_ || step->step >= static_cast<int>(steps_.size());
}

bool GuideLayer::nextStep() {
    if (isLastStep()) {
        return false;
    }
    // The 1-based number of this step is the 0-based index of the next: at index 0, step 1 leads
    // to index 1. In a script of three steps, number 3 is out of range and ends it.
    curStep_ = getCurStep()->step;
    return true;
}

void GuideLayer::showStep(PlaceBoard& board, TouchBoard& tray) {
    const StepData* step = getCurStep();
    if (!step) {
        return;
    }
    if (!step->blockList.empty()) {
        board.reset();
        board.loadBlocksByStr(step->blockList);
    }
    if (!step->shapeList.empty()) {
        tray.reset();
        tray.loadShapesByStr(step->shapeList);
    }
    // Also switches the blocking on, since onTouchBegan lets everything through while the layer is
    // hidden.
    setVisible(true);
    // The positions are read once, here. If board or tray moves later, the areas stay behind until
    // the step is shown again.
    updateArea(board.getPosition() + step->placeAreaPosition, step->placeAreaSize,
               tray.getPosition() + step->touchAreaPosition, step->touchAreaSize);
}

void GuideLayer::updateArea(engine::Vec2 placePos, engine::Size placeSize, engine::Vec2 touchPos,
                            engine::Size touchSize) {
    // Stored before the finger starts, because moveFinger and clickFinger take their points from
    // these fields.
    placeAreaPos_ = placePos;
    touchAreaPos_ = touchPos;
    const engine::Rect placeRect = showArea(placeStencil_.get(), placeFrame_.get(), placePos, placeSize);
    const engine::Rect touchRect = showArea(touchStencil_.get(), touchFrame_.get(), touchPos, touchSize);
    // The touch area goes first because a drag begins in the tray. Only the start of a touch is
    // tested, so the drag may then leave the rectangle and reach the board.
    if (isArea(touchSize)) {
        passRect_ = touchRect;
    } else if (isArea(placeSize)) {
        passRect_ = placeRect;
    } else {
        // Nothing to point at: blocking everything would leave the player stuck.
        const engine::Size visible = getContentSize();
        // The layer's origin is taken as the middle of the screen: a visible size of 720 by 1280
        // gives a rectangle from (-360, -640) to (360, 640).
        passRect_ = engine::Rect({-visible.width / 2, -visible.height / 2}, visible);
    }
    startFingerAni();
}

// The rectangle is worked out from centre and size alone, so touches pass correctly even when a
// picture is absent. Centre (10, 20) and size 100 by 40 give the lower left corner (-40, 0), and
// the frame becomes 120 by 60.
engine::Rect GuideLayer::showArea(engine::NineSliceSprite* stencil, engine::NineSliceSprite* frame,
                                  engine::Vec2 centre, engine::Size size) {
    const bool shown = isArea(size);
    if (stencil) {
        stencil->setVisible(shown);
        stencil->setPosition(centre);
        stencil->setContentSize(size);
    }
    if (frame) {
        frame->setVisible(shown);
        frame->setPosition(centre);
        frame->setContentSize({size.width + kFrameMargin.width, size.height + kFrameMargin.height});
    }
    if (!shown) {
        return {};
    }
    return engine::Rect({centre.x - size.width / 2, centre.y - size.height / 2}, size);
}

bool GuideLayer::isShown(const engine::RefPtr<engine::NineSliceSprite>& stencil) const {
    return stencil && stencil->isVisible();
}

void GuideLayer::startFingerAni() {
    if (isShown(placeStencil_) && isShown(touchStencil_)) {
        moveFinger();
    } else {
        clickFinger();
    }
}

void GuideLayer::moveFinger() {
    if (!finger_) {
        return;
    }
    const engine::Vec2 start = touchAreaPos_ + kFingerLead;
    // runFinger adds the lead itself, so it gets the bare point. The cycle's last move ends at
    // `start` in full size, exactly where runFinger put the finger, so the repeat shows no jump.
    runFinger(touchAreaPos_,
              engine::Sequence::create(moveAndScale(kFingerPressTime, touchAreaPos_, kPressedFingerScale),
                                       engine::MoveTo::create(kFingerDragTime, placeAreaPos_),
                                       engine::DelayTime::create(kFingerHoldTime),
                                       moveAndScale(kFingerReturnTime, start, 1.0f)));
}

void GuideLayer::clickFinger() {
    if (!finger_) {
        return;
    }
    engine::Vec2 target;
    if (isShown(touchStencil_)) {
        target = touchAreaPos_;
    } else if (isShown(placeStencil_)) {
        target = placeAreaPos_;
    } else {
        // Neither area shows, so a demonstration left from the step before has to go.
        stopFingerAni();
        return;
    }
    runFinger(target, engine::Sequence::create(moveAndScale(kFingerPressTime, target, kPressedFingerScale),
                                               engine::DelayTime::create(0),
                                               moveAndScale(kFingerReleaseTime, target + kFingerLead, 1.0f)));
}

// The caller must have checked that finger_ is not null.
void GuideLayer::runFinger(engine::Vec2 from, const engine::RefPtr<engine::IntervalAction>& cycle) {
    finger_->setVisible(true);
    // The old cycle must end before the new one runs, or both would move the finger. An
    // interrupted cycle can leave it shrunk, hence the scale is set again.
    finger_->stopAllActions();
    finger_->setScale(1.0f);
    finger_->setPosition(from + kFingerLead);
    finger_->runAction(engine::RepeatForever::create(cycle));
}

void GuideLayer::stopFingerAni() {
    if (finger_) {
        finger_->setVisible(false);
        finger_->stopAllActions();
    }
}

// True claims the touch, which blocks it; false lets it through to whatever lies below. A hidden
// parent also turns the blocking off.
bool GuideLayer::onTouchBegan(const engine::Touch& touch) {
    if (!isVisibleUpToRoot(*this)) {
        return false;
    }
    // The touch is converted to layer space, in which passRect_ is kept. An empty rectangle lets
    // nothing pass.
    const bool passes = passRect_.size.width > 0 && passRect_.size.height > 0 &&
                        passRect_.containsPoint(convertToNodeSpace(touch.getLocation()));
    return !passes;
}

// A claimed touch has done its work by being swallowed, so the rest of its course needs no answer.
void GuideLayer::onTouchMoved(const engine::Touch&) {}

void GuideLayer::onTouchEnded(const engine::Touch&) {}

void GuideLayer::onTouchCancelled(const engine::Touch&) {}

} // namespace velmora
