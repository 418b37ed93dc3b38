/*
 * Checks how the tray writes its slots as one save string and reads them back. Tests load a
 * string, then compare single slots through slotSummary or the whole tray through getSaveStr. An
 * item is shape:colour, optionally followed by :block:kind, where kind 1 is a star, 2 a bomb and 3
 * a video bomb; -1:-1 stands for an empty slot. Loading leaves unreadable slots as they were, so
 * tests call reset when they need a clean tray.
 */
#include "TrayWorld.h"
#include "modes/GameStar.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

class TrayStringTest : public TrayWorld {
protected:
    // Which block of the piece carries what, in block order: '.' nothing, 's' star, 'b' bomb, 'v'
    // video-bomb marker.
    std::string additions(int slot) const {
        std::string marks;
        for (const auto& block : tray_->getShape(slot)->getBlocks()) {
            // The first match wins: a block with both a star and a bomb shows as 's'.
            marks += block->isVideoBomb() ? 'v' : block->hasStar() ? 's' : block->hasBomb() ? 'b' : '.';
        }
        return marks;
    }
    std::string slotSummary(int slot) const {
        const Shape& shape = *tray_->getShape(slot);
        if (shape.isEmpty()) {
            return "empty";
        }
        return std::to_string(shape.getShapeType()) + "/" + std::to_string(shape.getBlockType()) + "/" +
               additions(slot);
    }
};

TEST_F(TrayStringTest, TheWorkedExampleReadsAndWritesBothWays) {
    tray_->loadShapesByStr("5:2,-1:-1,18:7:3:1");
    EXPECT_EQ(slotSummary(0), "5/2/...");
    EXPECT_EQ(slotSummary(1), "empty");
    // Block indices count from 0, so 3:1 puts the star on the fourth of nine blocks.
    EXPECT_EQ(slotSummary(2), "18/7/...s.....");
    EXPECT_EQ(tray_->getSaveStr(), "5:2,-1:-1,18:7:3:1");

    tray_->reset();
    EXPECT_EQ(tray_->getSaveStr(), "-1:-1,-1:-1,-1:-1");
    tray_->loadShapesByStr(tray_->getSaveStr());
    EXPECT_TRUE(tray_->isAllEmpty());
}

TEST_F(TrayStringTest, UnreadableItemsLeaveTheirSlotAsItWas) {
    struct Case {
        const char* item;
        const char* slot; // after loading into an empty slot
    };
    // Numbers are read leniently: x counts as 0 and 1x as 1. A shape or colour out of range leaves
    // the slot empty, while a bad block index or kind drops just the addition: 5:3:7:1 names block
    // 7 of a three-block piece and loads it plain.
    const Case cases[] = {
        {"48:3", "empty"},        {"5:0", "empty"},         {"-1:4", "empty"},
        {"5:8", "empty"},         {"5", "empty"},           {"", "empty"},
        {"x:2", "0/2/."},         {"5:3:7:1", "5/3/..."},   {"5:3:2:1", "5/3/..s"},
        {"5:3:-1:1", "5/3/..."},  {"5:3:0:2", "5/3/b.."},   {"5:3:1:9", "5/3/..."},
        {"5:3:1", "5/3/..."},     {"5:3:1:1:0", "5/3/..."}, {"5:3:2:3", "5/3/vvv"},
        {" 5:3:1x:1", "5/3/.s."}, {"+7:4", "7/4/..."},      {"48:3:0:3", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        tray_->reset();
        // The commas supply blank items for the other slots, so a piece found in slot 1 would be
        // an error.
        tray_->loadShapesByStr(std::string(c.item) + ",,");
        EXPECT_EQ(slotSummary(0), c.slot);
        EXPECT_TRUE(tray_->getShape(1)->isEmpty());
    }
}

TEST_F(TrayStringTest, ItemsBeyondTheThirdAreIgnoredAndMissingOnesLeaveSlotsAlone) {
    fill(2, 9, 4);
    tray_->loadShapesByStr("1:1,2:2");
    EXPECT_EQ(slotSummary(0), "1/1/..");
    EXPECT_EQ(slotSummary(1), "2/2/..");
    EXPECT_EQ(slotSummary(2), "9/4/....");
    tray_->reset();
    tray_->loadShapesByStr("0:1,0:2,0:3,0:4");
    EXPECT_EQ(tray_->getSaveStr(), "0:1,0:2,0:3");
    tray_->loadShapesByStr(""); // nothing at all
    EXPECT_EQ(tray_->getSaveStr(), "0:1,0:2,0:3");
}

TEST_F(TrayStringTest, OnlyTheFirstAdditionIsWrittenAndAVideoBombComesFirst) {
    tray_->loadShapesByStr("14:5:4:2,14:5:1:1,14:5:3:3");
    EXPECT_EQ(tray_->getSaveStr(), "14:5:4:2,14:5:1:1,14:5:0:3");

    // A star on an earlier block wins over a later bomb; the video-bomb marker wins over both.
    Shape& both = *tray_->getShape(0);
    // The bomb is on block 4 and the star goes on block 1, so block order decides for the star.
    both.getBlocks()[1]->addition(GameStar::create());
    both.getBlocks()[1]->getAdditionHolder()->getChildren().back()->setName(std::string(Block::kStarName));
    // The first item is exactly eight characters long here, so the prefix covers slot 0 alone.
    EXPECT_EQ(tray_->getSaveStr().substr(0, 8), "14:5:1:1");
    both.createVideoBomb();
    EXPECT_EQ(tray_->getSaveStr().substr(0, 8), "14:5:0:3");

    // What it writes reads back to the same tray.
    const std::string saved = tray_->getSaveStr();
    tray_->reset();
    tray_->loadShapesByStr(saved);
    EXPECT_EQ(tray_->getSaveStr(), saved);
}

TEST_F(TrayStringTest, ATurnedPieceIsSavedWithItsNewIdAndItsStarOnTheSameBlock) {
    tray_->loadShapesByStr("1:6:0:1,-1:-1,-1:-1");
    tray_->getShape(0)->rotateOnce();
    // Six frames let the turn progress before the tray is read; shape 1 becomes 2 and the star
    // keeps block index 0.
    harness_->step(6);
    EXPECT_EQ(tray_->getSaveStr(), "2:6:0:1,-1:-1,-1:-1");
}

} // namespace
} // namespace velmora::test
