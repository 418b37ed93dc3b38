/*
 * Plays the tray of three piece slots with simulated touches and checks the path of a drag:
 * pick-up, messages while moving, then a drop that the board accepts or refuses. Pieces rest at a
 * small scale, grow and rise above the finger when held, and either leave their slot on success or
 * fly back to it. Further tests cover rotation mode, where a tap turns a piece, the slide-in of a
 * new group, the revive sequence and the video button. Time is counted in frames of a sixtieth of
 * a second, and results are read from the recorded messages, the board and the sounds.
 */
#include "TrayWorld.h"
#include "core/BlockPool.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/input/TouchListener.h"
#include "shell/MaskLayer.h"
#include "shell/SimpleButton.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using engine::RefPtr;
using engine::Vec2;

// The tests also step this many frames for a refused piece to fly back and for a tapped piece to
// finish turning.
constexpr int kPickUpFrames = 6; // 0.1 s

class TouchBoardTest : public TrayWorld {
protected:
    // A button behind the tray over slot i, to see which touches the tray lets through.
    int* buttonBehind(int index) {
        // Order -1 places the button behind the tray, so a click on it means that the tray did not
        // swallow the touch. The counter is shared by all buttons made here; the index only
        // chooses the position.
        RefPtr<SimpleButton> button =
            SimpleButton::createWithSpriteFrameName("btn.png", [this](engine::Node*) { ++behindClicks_; });
        button->setPosition(slotOnScreen(index));
        scene_->addChild(button, -1);
        return &behindClicks_;
    }
    // One scale per block, in order. Comparing it with a filled vector checks the number of blocks
    // as well as their scale.
    std::vector<float> blockScales(const Shape& shape) const {
        std::vector<float> scales;
        for (const auto& block : shape.getBlocks()) {
            scales.push_back(block->getScale());
        }
        return scales;
    }

    int behindClicks_ = 0;
};

TEST_F(TouchBoardTest, ATrayStartsWithThreeEmptySlotsAtRestAndAHiddenDimmer) {
    for (int i = 0; i < 3; ++i) {
        const Shape& shape = *tray_->getShape(i);
        // The slots are 230 apart around the middle one: -230, 0 and 230.
        EXPECT_EQ(shape.getPosition(), Vec2(230.0f * i - 230, 0));
        EXPECT_FLOAT_EQ(shape.getScale(), 0.4f);
        EXPECT_EQ(shape.getLocalZOrder(), 1);
        // A slot's rectangle starts 115 left of its centre and is 230 wide, so neighbours meet
        // without a gap: slot 0 covers -345 to -115 and slot 1 starts at -115. Vertically it
        // reaches 114 up and down.
        EXPECT_EQ(tray_->getTouchRect(i), engine::Rect(230.0f * i - 345, -114, 230, 228));
    }
    EXPECT_TRUE(tray_->isAllEmpty());
    EXPECT_FALSE(tray_->getDimmer()->isVisible());
    EXPECT_EQ(tray_->getDimmer()->getContentSize(), engine::Size(1440, 2560));
    EXPECT_EQ(tray_->getDimmer()->getOpacity(), 125);
    EXPECT_EQ(tray_->getRotateNode(), nullptr);
    EXPECT_EQ(TouchBoard::create({230, 228}, 0.4f)->getOriginalPos(), Vec2());
}

TEST_F(TouchBoardTest, TheLiftKeepsThePiecesLowestRowClearOfTheFinger) {
    // One row is lifted by 220 and each further row adds 41, so five rows give 220 + 4 x 41 = 384.
    EXPECT_FLOAT_EQ(TouchBoard::getLift(1), 220);
    EXPECT_FLOAT_EQ(TouchBoard::getLift(2), 261);
    EXPECT_FLOAT_EQ(TouchBoard::getLift(3), 302);
    EXPECT_FLOAT_EQ(TouchBoard::getLift(5), 384);
}

TEST_F(TouchBoardTest, PickingUpLiftsThePieceAboveTheFingerAndPostsTheDragWhenItArrives) {
    Shape& shape = fill(1, 14); // three rows high
    // The finger is off the slot's centre on purpose. The piece does not keep that offset but
    // centres itself above the finger, at x = 30 and y = -20 + 302 = 282 in tray space.
    const Vec2 finger = slotOnScreen(1) + Vec2(30, -20);
    harness_->touchDown(finger);
    EXPECT_EQ(shape.getLocalZOrder(), 3);
    // The blocks shrink to 0.9 at once, whereas the piece as a whole needs the pick-up time to
    // grow to full scale.
    EXPECT_EQ(blockScales(shape), std::vector<float>(5, 0.9f));
    // One frame short of the arrival, so nothing may have been posted yet. The next step completes
    // the 0.1 s.
    harness_->step(kPickUpFrames - 1);
    EXPECT_EQ(countPosted(MSG_SHAPE_DRAGGING), 0);
    harness_->step();
    const std::vector<Posted> drags = postedOf(MSG_SHAPE_DRAGGING);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].payload, &shape);
    EXPECT_EQ(drags[0].shapePosition, Vec2(30, -20 + 302));
    EXPECT_FLOAT_EQ(drags[0].shapeScale, 1.0f);
    harness_->touchUp(finger);
}

TEST_F(TouchBoardTest, ADragOntoTheBoardFollowsTheFingerAndTheReleasePlacesThePiece) {
    Shape& shape = fill(2, 2); // two rows high
    const Vec2 start = slotOnScreen(2);
    const Vec2 target = fingerOverCell(shape, 4, 6);
    harness_->drag(start, target, 4);

    const std::vector<Posted> drags = postedOf(MSG_SHAPE_DRAGGING);
    ASSERT_EQ(drags.size(), 4u); // one per move; the pick-up was overtaken by the first move
    for (std::size_t k = 0; k < drags.size(); ++k) {
        // The drag is split into four equal moves: k = 0 is a quarter of the way and k = 3 is the
        // target itself.
        const Vec2 finger = start + (target - start) * (static_cast<float>(k + 1) / 4);
        // Already at the first move the piece sits the full 261 above the finger, the lift for two
        // rows, and has full scale. The move does not wait for the pick-up animation.
        const Vec2 expected = tray_->convertToNodeSpace(finger) + Vec2(0, 261);
        EXPECT_NEAR(drags[k].shapePosition.x, expected.x, 1e-3);
        EXPECT_NEAR(drags[k].shapePosition.y, expected.y, 1e-3);
        EXPECT_FLOAT_EQ(drags[k].shapeScale, 1.0f);
    }
    const std::vector<int> types = postedTypes();
    // The iterator arithmetic below needs at least three messages.
    ASSERT_GE(types.size(), 3u);
    const std::vector<int> tail(types.end() - 3, types.end());
    // The order is part of the contract: the tray reports the drop, and by the time
    // MSG_SHAPE_PLACED arrives the message about lines has been sent.
    EXPECT_EQ(tail, (std::vector<int>{MSG_SHAPE_DROPPED, MSG_LINES_CLEARED, MSG_SHAPE_PLACED}));
    EXPECT_EQ(board_->getCellType(4, 6), 3);
    EXPECT_EQ(board_->getCellType(5, 6), 3);
    // The slot forgot the piece and is back at rest.
    EXPECT_TRUE(shape.isEmpty());
    EXPECT_EQ(shape.getPosition(), tray_->getPosByIndex(2));
    EXPECT_FLOAT_EQ(shape.getScale(), 0.4f);
    EXPECT_EQ(shape.getLocalZOrder(), 1);
    EXPECT_EQ(countPosted(MSG_PLACE_SUCCEEDED), 0);
}

TEST_F(TouchBoardTest, ARefusedDropFliesBackInATenthAndThenPlaysItsSound) {
    Shape& shape = fill(0, 3);
    harness_->drag(slotOnScreen(0), {200, 20}, 3); // the piece ends below the board
    EXPECT_EQ(countPosted(MSG_SHAPE_DROPPED), 1);
    EXPECT_EQ(countPosted(MSG_PLACE_FAILED), 1);
    // Order and block scale go back at once; only the position and the scale of the piece take the
    // 0.1 s. The sound waits for the landing.
    EXPECT_EQ(shape.getLocalZOrder(), 1);
    EXPECT_EQ(blockScales(shape), std::vector<float>(3, 1.0f));
    harness_->step(kPickUpFrames - 1);
    EXPECT_NE(shape.getPosition(), tray_->getPosByIndex(0));
    EXPECT_TRUE(played().empty());
    harness_->step();
    EXPECT_EQ(shape.getPosition(), tray_->getPosByIndex(0));
    EXPECT_FLOAT_EQ(shape.getScale(), 0.4f);
    EXPECT_EQ(played(), std::vector<std::string>{kDropBack});
    EXPECT_FALSE(shape.isEmpty());

    // A refused drop leaves the piece in its slot, so the same drag can be repeated. The audio log
    // is cleared, or the sound of the first landing would still be in it.
    setSoundOn(false);
    audio_->clear();
    harness_->drag(slotOnScreen(0), {200, 20}, 3);
    harness_->step(kPickUpFrames);
    EXPECT_EQ(shape.getPosition(), tray_->getPosByIndex(0));
    EXPECT_TRUE(played().empty());
}

TEST_F(TouchBoardTest, TouchesOnEmptySlotsGreyPiecesOrBesideTheSlotsPassThrough) {
    int* behind = buttonBehind(0);
    harness_->tap(slotOnScreen(0)); // empty
    EXPECT_EQ(*behind, 1);

    Shape& grey = fill(0, 1);
    for (const auto& block : grey.getBlocks()) {
        block->setGray(true, 0, 0);
    }
    harness_->tap(slotOnScreen(0));
    EXPECT_EQ(*behind, 2);
    EXPECT_EQ(grey.getPosition(), tray_->getPosByIndex(0));

    fill(1, 0);
    // The slot's rectangle ends 114 above its centre, so 120 misses it by 6 units although the
    // slot is filled.
    harness_->tap(slotOnScreen(1) + Vec2(0, 120)); // just above the slot's rectangle
    EXPECT_TRUE(posted_.empty());

    grey.createVideoBomb(); // a video bomb is picked up even over grey blocks
    // A tap without a move is still a pick-up followed by a drop, hence one MSG_SHAPE_DROPPED. The
    // count behind stays at 2 because the tray took this touch.
    harness_->tap(slotOnScreen(0));
    EXPECT_EQ(*behind, 2);
    EXPECT_EQ(countPosted(MSG_SHAPE_DROPPED), 1);
}

TEST_F(TouchBoardTest, InRotationModeATapTurnsThePieceAndALongerMoveDragsIt) {
    enum Outcome { Turns, Placed, Refused };
    struct Case {
        Vec2 travel;
        Outcome outcome;
    };
    // The limit of 15 applies to each axis and not to the distance: (14, 14) is almost 20 units
    // long and still turns the piece, while (15, 0) already drags it. The cases cover both sides
    // of the limit.
    tray_->createRotateNode();
    // From slot 1 a short drag ends over the board; 150 units down is below it.
    for (const Case c : {Case{{14, 14}, Turns}, Case{{-14, 0}, Turns}, Case{{15, 0}, Placed},
                         Case{{0, -15}, Placed}, Case{{-20, 30}, Placed}, Case{{0, -150}, Refused}}) {
        SCOPED_TRACE(testing::Message() << c.travel.x << ", " << c.travel.y);
        // Both resets are needed for each case: the tray may still be in rotation mode, and the
        // board may hold the piece placed by the case before.
        tray_->reset();
        board_->reset();
        Shape& shape = fill(1, 3);
        // A second piece stays in slot 0, so placing the one in slot 1 does not empty the tray.
        fill(0, 0);
        tray_->setRotateVisible(true);
        engine::Node* circle = tray_->getRotateNode()->getChildren()[1].get();
        // From here on, only messages caused by this touch are counted.
        clearPosted();
        const Vec2 start = slotOnScreen(1);
        harness_->touchDown(start);
        EXPECT_TRUE(tray_->isRotateTap());
        harness_->touchMove(start + c.travel);
        if (c.outcome != Turns) {
            EXPECT_FALSE(tray_->isRotateTap());
            EXPECT_FALSE(circle->isVisible());
            EXPECT_EQ(shape.getLocalZOrder(), 3);
            ASSERT_EQ(countPosted(MSG_SHAPE_DRAGGING), 1);
            // Once the limit is passed the piece goes to the finger's present place plus the lift,
            // without holding back the distance used up by the limit.
            const Vec2 held = tray_->convertToNodeSpace(start + c.travel) + Vec2(0, TouchBoard::getLift(2));
            EXPECT_EQ(postedOf(MSG_SHAPE_DRAGGING)[0].shapePosition, held);
        }
        harness_->touchUp(start + c.travel);
        switch (c.outcome) {
        case Turns:
            EXPECT_EQ(countPosted(MSG_SHAPE_DRAGGING), 0);
            EXPECT_EQ(countPosted(MSG_SHAPE_DROPPED), 0);
            harness_->step(kPickUpFrames);
            // Turning replaces the piece by another shape type, here 3 by 4. It stays in its slot
            // and reports MSG_SHAPE_ROTATED but no drag and no drop.
            EXPECT_EQ(shape.getShapeType(), 4);
            EXPECT_EQ(postedTypes(), std::vector<int>{MSG_SHAPE_ROTATED});
            EXPECT_EQ(shape.getPosition(), tray_->getPosByIndex(1));
            break;
        case Placed:
            EXPECT_EQ(countPosted(MSG_SHAPE_DROPPED), 1);
            EXPECT_EQ(countPosted(MSG_PLACE_SUCCEEDED), 1); // only while rotation mode is on
            EXPECT_TRUE(shape.isEmpty());
            break;
        case Refused:
            EXPECT_EQ(countPosted(MSG_PLACE_FAILED), 1);
            EXPECT_EQ(shape.getShapeType(), 3);
            harness_->step(kPickUpFrames - 1);
            // The circle must not show around an empty place while the piece is still in flight.
            EXPECT_FALSE(circle->isVisible());
            harness_->step(); // landed: its circle shows again
            EXPECT_TRUE(circle->isVisible());
            break;
        }
    }
}

TEST_F(TouchBoardTest, RotationModeShowsCirclesOfFilledSlotsAndTurnsGreyPiecesToo) {
    tray_->createRotateNode();
    // Order 2 lies above resting pieces at 1 and below a held piece at 3.
    EXPECT_EQ(tray_->getRotateNode()->getLocalZOrder(), 2);
    Shape& grey = fill(2, 1);
    // Outside rotation mode a piece of grey blocks lets touches through. Here it still has its
    // circle, and a tap turns it from type 1 to 2.
    for (const auto& block : grey.getBlocks()) {
        block->setGray(true, 0, 0);
    }
    tray_->setRotateVisible(true);
    const auto& circles = tray_->getRotateNode()->getChildren();
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_FALSE(circles[0]->isVisible());
    EXPECT_FALSE(circles[1]->isVisible());
    EXPECT_TRUE(circles[2]->isVisible());
    EXPECT_EQ(circles[2]->getPosition(), tray_->getPosByIndex(2));
    harness_->step(36); // half the 1.2 s turn
    EXPECT_NEAR(circles[2]->getRotation(), 90, 1e-3);

    int* behind = buttonBehind(0);
    harness_->tap(slotOnScreen(0)); // an empty slot still lets the touch through
    EXPECT_EQ(*behind, 1);
    harness_->tap(slotOnScreen(2));
    harness_->step(kPickUpFrames);
    EXPECT_EQ(grey.getShapeType(), 2);

    harness_->touchDown(slotOnScreen(2));
    // The finger is still down at this point. The release that follows must neither turn the piece
    // nor act on a gesture that has ended, so the type stays 2.
    tray_->setRotateVisible(false); // hiding ends the pending tap
    EXPECT_FALSE(tray_->isRotateTap());
    harness_->touchUp(slotOnScreen(2));
    harness_->step(kPickUpFrames);
    EXPECT_EQ(grey.getShapeType(), 2);
}

TEST_F(TouchBoardTest, ANewGroupSlidesInFromTheRightAndTheTrayIgnoresTouchesMeanwhile) {
    tray_->createNextGroup({0, 1, 2});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tray_->getShape(i)->getShapeType(), i);
        // The caller names only the shapes. The tray picks the block type itself, so the test can
        // check no more than that it is valid.
        EXPECT_TRUE(isBlockType(tray_->getShape(i)->getBlockType()));
    }
    EXPECT_EQ(tray_->getPosition(), kTrayPos + Vec2(720, 0));
    // The tray is off to the right and moving, so its listener stays off until the slide has
    // ended.
    EXPECT_FALSE(tray_->getTouchListener()->isEnabled());
    harness_->step(5);
    const Vec2 onSlot = slotOnScreen(1); // where the piece is at this moment
    // Pressing and lifting take one frame each, which together with the two steps of 5 makes the
    // 12 frames of the slide.
    harness_->touchDown(onSlot);
    harness_->touchUp(onSlot);
    EXPECT_TRUE(posted_.empty());
    harness_->step(5); // 12 frames in all: 0.2 s
    EXPECT_EQ(tray_->getPosition(), kTrayPos);
    EXPECT_TRUE(tray_->getTouchListener()->isEnabled());
    harness_->tap(slotOnScreen(1));
    EXPECT_EQ(countPosted(MSG_SHAPE_DROPPED), 1);
}

TEST_F(TouchBoardTest, AShortGroupFillsTheFirstSlotsAndLeavesTheRestAsTheyAre) {
    Shape& third = fill(2, 5, 6);
    tray_->createNextGroup({7, 8});
    EXPECT_EQ(tray_->getShape(0)->getShapeType(), 7);
    EXPECT_EQ(tray_->getShape(1)->getShapeType(), 8);
    EXPECT_EQ(third.getShapeType(), 5);
    EXPECT_EQ(third.getBlockType(), 6);
    // An empty list fills no slot and clears none.
    tray_->createNextGroup({});
    EXPECT_EQ(tray_->getShape(0)->getShapeType(), 7);
}

TEST_F(TouchBoardTest, ReviveDropsThreeOneBlockPiecesAndTakesTouchesOnlyOnceTheLastHasLanded) {
    fill(0, 18);
    fill(1, 14);
    int* behind = buttonBehind(1);
    const std::size_t freeBefore = BlockPool::getInstance()->getFreeCount();
    tray_->revive();
    // The old pieces give back 9 and 5 blocks and the three new ones take one each, so the pool
    // gains 11. A smaller gain would mean that replaced blocks were not returned.
    EXPECT_EQ(BlockPool::getInstance()->getFreeCount(), freeBefore + 9 + 5 - 3);
    EXPECT_TRUE(tray_->getDimmer()->isVisible());
    for (int i = 0; i < 3; ++i) {
        const Shape& shape = *tray_->getShape(i);
        EXPECT_EQ(shape.getShapeType(), 0);
        EXPECT_EQ(shape.getBlocks().size(), 1u);
        EXPECT_EQ(shape.getPosition(), tray_->getPosByIndex(i) + Vec2(0, 300));
        EXPECT_FLOAT_EQ(shape.getScale(), 0);
    }
    // Slot i grows after i tenths, for half a second, overshooting a little.
    harness_->step(11);
    // Slot 1 starts at frame 6 and slot 2 at frame 12. After 11 frames the second piece is
    // therefore growing while the third still has scale 0.
    EXPECT_GT(tray_->getShape(1)->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(tray_->getShape(2)->getScale(), 0.0f);
    harness_->step(19);
    // After 30 frames slot 0 has completed its half second and settled at 1. Slot 1 is 24 frames
    // into its own 30 and in the overshoot, hence above 1.
    EXPECT_FLOAT_EQ(tray_->getShape(0)->getScale(), 1.0f);
    EXPECT_GT(tray_->getShape(1)->getScale(), 1.0f);

    // 2 x 0.1 + 0.5 + 0.5 + 0.3 s = 90 frames; a touch in the last of them is still ignored.
    harness_->step(90 - 30 - 2);
    // 88 of the 90 frames have passed and no piece has landed yet. The tap below uses up the last
    // two.
    EXPECT_TRUE(played().empty());
    harness_->tap(slotOnScreen(1));
    EXPECT_TRUE(posted_.empty());
    EXPECT_EQ(*behind, 0);                         // the dimmer swallowed it
    EXPECT_FALSE(tray_->getDimmer()->isVisible()); // the tap's second frame was the 90th
    // The three pieces land together and make one sound, not three.
    EXPECT_EQ(played(), std::vector<std::string>{kDropBack});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tray_->getShape(i)->getPosition(), tray_->getPosByIndex(i));
        EXPECT_FLOAT_EQ(tray_->getShape(i)->getScale(), 0.4f);
    }
    harness_->tap(slotOnScreen(1));
    EXPECT_EQ(countPosted(MSG_SHAPE_DROPPED), 1);
}

TEST_F(TouchBoardTest, TheVideoButtonShowsOnceBobsAndAsksForTheVideo) {
    fill(1, 0);
    tray_->showVideoBtn(1);
    // A button is already there, so this call changes nothing: the position checked below is still
    // that of slot 1, at x = 0.
    tray_->showVideoBtn(2);
    int buttons = 0;
    for (const auto& child : tray_->getChildren()) {
        buttons += child->getName() == TouchBoard::kVideoBtnName;
    }
    ASSERT_EQ(buttons, 1);
    engine::Node* button = tray_->getChildByName(TouchBoard::kVideoBtnName);
    EXPECT_EQ(button->getLocalZOrder(), 4);
    EXPECT_EQ(button->getPosition(), Vec2(0, -10));
    // The button moves between 10 below and 10 above the slot's centre, half a second each way.
    // After 60 frames it is at the lower end again, which is where the tap below aims.
    harness_->step(30);
    EXPECT_EQ(button->getPosition(), Vec2(0, 10));
    harness_->step(30);
    EXPECT_EQ(button->getPosition(), Vec2(0, -10));

    harness_->tap(slotOnScreen(1) + Vec2(0, -10)); // on the button, over the piece
    // The list has this one message and no drop: the button swallows the touch and the piece
    // underneath is not picked up.
    EXPECT_EQ(postedTypes(), std::vector<int>{MSG_VIDEO_BOMB_REQUEST});
    tray_->hideVideoBtn();
    EXPECT_EQ(tray_->getChildByName(TouchBoard::kVideoBtnName), nullptr);
    // Hiding with no button there must be harmless.
    tray_->hideVideoBtn();
    tray_->showVideoBtn(3); // no such slot
    EXPECT_EQ(tray_->getChildByName(TouchBoard::kVideoBtnName), nullptr);
}

TEST_F(TouchBoardTest, TheTrayIsEmptyOnceTheThirdPieceOfAGroupIsPlaced) {
    tray_->createNextGroup({0, 0, 0});
    // Lets the slide-in finish first, because the tray ignores touches until then.
    harness_->step(12);
    for (int i = 0; i < 3; ++i) {
        // Checked before each placement, so also with one and with two slots already emptied.
        EXPECT_FALSE(tray_->isAllEmpty());
        const Shape& shape = *tray_->getShape(i);
        // Each piece is one block and goes to a cell of its own, (0, 0), (0, 1) and (0, 2), so no
        // drop is refused for an occupied cell.
        harness_->drag(slotOnScreen(i), fingerOverCell(shape, 0, i), 3);
    }
    EXPECT_EQ(countPosted(MSG_SHAPE_PLACED), 3);
    EXPECT_TRUE(tray_->isAllEmpty());
}

TEST_F(TouchBoardTest, ResetInTheMiddleOfAnythingLeavesEveryPartAtRest) {
    tray_->createRotateNode();
    tray_->setRotateVisible(true);
    fill(0, 3);
    harness_->touchDown(slotOnScreen(0));
    // This goes past the limit of 15, so the touch is now a drag and no longer a pending turn when
    // the revive begins.
    harness_->touchMove(slotOnScreen(0) + Vec2(40, 200));
    tray_->revive();
    // 20 frames leave the revive in the middle of its 90, with pieces above their slots at
    // different scales.
    harness_->step(20);
    tray_->reset();
    // The finger went down before the reset. Its late release must find no held piece and leave
    // the slots as the reset put them.
    harness_->touchUp(slotOnScreen(0) + Vec2(40, 200));

    EXPECT_TRUE(tray_->isAllEmpty());
    EXPECT_FALSE(tray_->getDimmer()->isVisible());
    EXPECT_FALSE(tray_->isRotateVisible());
    EXPECT_TRUE(tray_->getTouchListener()->isEnabled());
    EXPECT_EQ(tray_->getPosition(), kTrayPos);
    for (int i = 0; i < 3; ++i) {
        const Shape& shape = *tray_->getShape(i);
        EXPECT_EQ(shape.getPosition(), tray_->getPosByIndex(i));
        EXPECT_FLOAT_EQ(shape.getScale(), 0.4f);
        EXPECT_EQ(shape.getLocalZOrder(), 1);
        // No action may be left on a piece, since one would move or scale it again after the
        // checks above.
        EXPECT_EQ(shape.getNumberOfRunningActions(), 0u);
    }
    // 120 frames are more than the 90 of a whole revive, so a sequence that had survived the reset
    // would have ended with its landing sound by now.
    harness_->step(120);
    EXPECT_TRUE(played().empty()); // the cancelled revive never ends
}

} // namespace
} // namespace velmora::test
