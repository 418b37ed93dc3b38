#include "modes/PieceDealer.h"

#include "ClassicTest.h"

namespace velmora::testing {
namespace {

class PieceDealerTest : public ClassicTest {
protected:
    std::vector<int> trayTypes() const {
        std::vector<int> types;
        for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
            const Shape* shape = scene().getTouchBoard()->getShape(slot);
            types.push_back(shape && !shape->isEmpty() ? shape->getShapeType() : -1);
        }
        return types;
    }
    static std::uint8_t colourOpacity(const Shape& shape) {
        return shape.getBlocks().front()->getColorSprite()->getOpacity();
    }
};

// On a board where only the single block fits, every deal holds one, and the pieces that fit nowhere
// turn grey over 0.4 s while the single blocks keep their colour.
TEST_F(PieceDealerTest, AGroupOfWhichOnlyOnePieceFitsIsDealtWithTheOthersGrey) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        storeSave(0, boardString(isolatedHoles()), "-1:-1,-1:-1,-1:-1");
        startAndSettle();
        const std::vector<int> types = trayTypes();
        ASSERT_EQ(std::count(types.begin(), types.end(), -1), 0);
        EXPECT_GE(std::count(types.begin(), types.end(), 0), 1);
        for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
            const Shape& shape = *scene().getTouchBoard()->getShape(slot);
            const bool fits = shape.getShapeType() == 0;
            EXPECT_EQ(shape.getBlocks().front()->isGray(), !fits) << slot;
            EXPECT_EQ(colourOpacity(shape), fits ? 255 : 0) << slot;
        }
    }
}

TEST_F(PieceDealerTest, WhenNoTrayPieceFitsTheFitTestFailsAndGreysThemAll) {
    storeSave(0, boardString(isolatedHoles()), "1:2,-1:-1,9:3");
    ClassicScene& classic = startAndSettle();
    EXPECT_FALSE(classic.checkShapeList());
    EXPECT_EQ(trayGray(), (std::vector<bool>{true, true}));
    EXPECT_FALSE(classic.checkGameState());
}

TEST_F(PieceDealerTest, GreyFadesInOverFourTenthsAndColourComesBackInATenth) {
    storeSave(0, boardString(isolatedHoles()), "1:2,-1:-1,-1:-1");
    ClassicScene& classic = startAndSettle();
    const Shape& piece = *classic.getTouchBoard()->getShape(0);
    classic.getPlaceBoard()->reset();
    classic.getPlaceBoard()->loadBlocksByStr(boardString(isolatedHoles()));
    EXPECT_FALSE(classic.checkShapeList());
    EXPECT_EQ(colourOpacity(piece), 0);

    classic.getPlaceBoard()->reset();
    EXPECT_TRUE(classic.checkShapeList());
    EXPECT_FALSE(piece.getBlocks().front()->isGray());
    // Frames are 1/60 s: the colour is still coming back on the 5th frame and whole on the 6th.
    game.harness.step(3);
    EXPECT_GT(colourOpacity(piece), 0);
    EXPECT_LT(colourOpacity(piece), 255);
    game.harness.step(2);
    EXPECT_LT(colourOpacity(piece), 255);
    game.harness.step(1);
    EXPECT_EQ(colourOpacity(piece), 255);

    // The grey is still fading in on the 23rd frame and whole on the 24th.
    classic.getPlaceBoard()->loadBlocksByStr(boardString(isolatedHoles()));
    EXPECT_FALSE(classic.checkShapeList());
    game.harness.step(12);
    EXPECT_GT(colourOpacity(piece), 0);
    EXPECT_LT(colourOpacity(piece), 255);
    game.harness.step(11);
    EXPECT_GT(colourOpacity(piece), 0);
    game.harness.step(1);
    EXPECT_EQ(colourOpacity(piece), 0);
}

TEST_F(PieceDealerTest, AnEmptyTrayIsDealtAnewByTheGameStateCheck) {
    ClassicScene& classic = startAndSettle();
    classic.getTouchBoard()->reset();
    ASSERT_TRUE(classic.getTouchBoard()->isAllEmpty());
    EXPECT_TRUE(classic.checkGameState());
    EXPECT_FALSE(classic.getTouchBoard()->isAllEmpty());
}

// Classic puts nothing on its pieces; a mode with an item puts at most one on a deal, on about two
// deals in three.
TEST_F(PieceDealerTest, TheItemStepAddsAtMostOneItemAndNothingInClassic) {
    ClassicScene& classic = startAndSettle();
    constexpr int kDeals = 600;
    for (int deal = 0; deal < kDeals / 4; ++deal) {
        classic.getTouchBoard()->reset();
        classic.createNextGroup(0);
        ASSERT_EQ(countTrayBlocks(&Block::hasStar) + countTrayBlocks(&Block::hasBomb), 0);
    }

    struct ItemMode {
        PieceDealer::Rules rules;
        bool (Block::*carries)() const;
    };
    for (const ItemMode& mode : {ItemMode{PieceDealer::arcadeRules(), &Block::hasStar},
                                 ItemMode{PieceDealer::bombRules(), &Block::hasBomb}}) {
        PieceDealer dealer(
            *classic.getPlaceBoard(), *classic.getTouchBoard(), [] { return 0; }, mode.rules);
        int dealsWithItem = 0;
        for (int deal = 0; deal < kDeals; ++deal) {
            classic.getTouchBoard()->reset();
            dealer.dealNextGroup(0);
            const int items = countTrayBlocks(mode.carries);
            ASSERT_LE(items, 1);
            dealsWithItem += items;
        }
        EXPECT_NEAR(dealsWithItem, kDeals * 0.68, kDeals * 0.08);
    }
}

} // namespace
} // namespace velmora::testing
