/*
 * Turns touches on the tray into drags, drops and quarter turns. onTouchBegan records the slot in
 * selectedIndex_, and the later handlers work on that slot. Outside rotation mode a piece is
 * picked up at once; in rotation mode the touch starts as a tap and becomes a drag only after
 * enough travel. The selection is kept after the touch ends, because onPlaceSuc and onPlaceFailed
 * need it to find the dropped piece.
 */
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "core/TouchBoard.h"
#include "engine/actions/Actions.h"

#include <cmath>

namespace velmora {

namespace {

constexpr float kPickUpTime = 0.1f;
// Blocks shrink a little while held so that gaps show between them.
constexpr float kHeldBlockScale = 0.9f;

void postShape(int type, Shape* shape) {
    MessageDispatcher::getInstance()->dispatch(type, shape);
}

} // namespace

bool TouchBoard::onTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 point = convertToNodeSpace(touch.getLocation());
    for (int i = 0; i < kSlotCount; ++i) {
        if (!touchRects_[i].containsPoint(point)) {
            continue;
        }
        selectedIndex_ = i;
        Shape& shape = *shapes_[i];
        if (isRotateVisible()) {
            if (!shape.isEmpty()) {
                rotateTap_ = true;
                return true;
            }
        } else if (shape.isSelectable()) {
            pickUp(shape, point);
            return true;
        }
    }
    return false;
}

void TouchBoard::pickUp(Shape& shape, engine::Vec2 point) {
    shape.setLocalZOrder(kDraggedShapeZOrder);
    shape.setLifted(true);
    for (const auto& block : shape.getBlocks()) {
        block->setScale(kHeldBlockScale);
    }
    // Ends a fly-back that is still running, so a piece can be caught on its way to the slot.
    shape.stopAllActions();
    const engine::Vec2 held = point + engine::Vec2(0, getLift(shape.getRowCount()));
    Shape* target = &shape;
    // The first dragging message waits until the piece has reached the finger. If the finger moves
    // earlier, followFinger stops this sequence and posts the message itself.
    shape.runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kPickUpTime, held),
                              engine::ScaleTo::create(kPickUpTime, 1.0f)),
        engine::CallFunc::create([target] { postShape(MSG_SHAPE_DRAGGING, target); })));
}

void TouchBoard::onTouchMoved(const engine::Touch& touch) {
    Shape* shape = selectedShape();
    if (!shape) {
        return;
    }
    if (isRotateVisible()) {
        leaveRotateTap(*shape, touch);
    }
    if (!rotateTap_ && shape->isSelectable()) {
        followFinger(*shape, convertToNodeSpace(touch.getLocation()));
    }
}

void TouchBoard::leaveRotateTap(Shape& shape, const engine::Touch& touch) {
    const engine::Vec2 travel = touch.getLocation() - touch.getStartLocation();
    // Travel of (14, 14) is still a tap, while (15, 0) is not. Once rotateTap_ is false, moving
    // back near the start does not restore it within the same touch.
    if (std::fabs(travel.x) < kRotateTapDistance && std::fabs(travel.y) < kRotateTapDistance) {
        return;
    }
    rotateTap_ = false;
    if (shape.isSelectable()) {
        shape.setLocalZOrder(kDraggedShapeZOrder);
        shape.setLifted(true);
        setCircleVisible(selectedIndex_, false);
    }
}

void TouchBoard::followFinger(Shape& shape, engine::Vec2 point) {
    // Without this, an unfinished pick-up or fly-back would go on changing the position and scale
    // set here.
    shape.stopAllActions();
    shape.setScale(1.0f);
    shape.setPosition(point + engine::Vec2(0, getLift(shape.getRowCount())));
    postShape(MSG_SHAPE_DRAGGING, &shape);
}

void TouchBoard::onTouchEnded(const engine::Touch&) {
    onTouchFinish();
}

void TouchBoard::onTouchCancelled(const engine::Touch&) {
    // A cancelled touch finishes like a lifted one, so a piece being dragged is still reported as
    // dropped.
    onTouchFinish();
}

void TouchBoard::onTouchFinish() {
    Shape* shape = selectedShape();
    if (!shape) {
        return;
    }
    // A piece that is no longer a tap and is not selectable gets neither a turn nor a message.
    if (rotateTap_) {
        shape->rotateOnce();
    } else if (shape->isSelectable()) {
        postShape(MSG_SHAPE_DROPPED, shape);
    }
}

} // namespace velmora
