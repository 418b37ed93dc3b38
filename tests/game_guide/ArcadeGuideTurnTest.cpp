#include "GuideRunTest.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace velmora::test {
namespace {

struct TurnCase {
    const char* name;
    // The form the piece to turn is dealt in, in place of the shipped one.
    const char* dealtAs;
    int turns;
};

void PrintTo(const TurnCase& turnCase, std::ostream* out) {
    *out << turnCase.name;
}

// Arcade's turn step in the real scene: the finger taps the grey piece until its turns make it the
// piece that fits, then shows the drag, and the piece lights up.
class ArcadeGuideTurnTest : public GuideRunTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    // The shipped scripts, with the piece of the ball and turn steps dealt in another form.
    void dealTheTurnedPieceAs(const std::string& tray) {
        const std::string shipped = "-1:-1,5:2,-1:-1";
        std::string json = readFile(std::filesystem::path(VELMORA_RESOURCES) / GuideLayer::kScriptFile);
        const std::size_t at = json.find(shipped);
        ASSERT_NE(at, std::string::npos);
        useScripts(json.replace(at, shipped.size(), tray).c_str());
    }
    // Whether the finger comes near the place area within a demonstration's length: only the drag
    // demonstration goes there.
    bool fingerDrags() {
        const engine::Sprite& finger = *guide()->getFinger();
        bool reached = false;
        for (float waited = 0; waited < 2.0f; waited += engine::testing::Harness::kFrameTime) {
            game.harness.step();
            reached = reached || finger.getPosition().distance(guide()->getPlaceAreaPos()) < 10;
        }
        return finger.isVisible() && reached;
    }
    static bool isGray(const Shape& piece) {
        return std::all_of(piece.getBlocks().begin(), piece.getBlocks().end(),
                           [](const engine::RefPtr<Block>& block) { return block->isGray(); });
    }
};

TEST_P(ArcadeGuideTurnTest, TurningTheGreyPieceIntoTheOneThatFitsSwitchesTheFingerToTheDrag) {
    if (GetParam().dealtAs) {
        dealTheTurnedPieceAs(GetParam().dealtAs);
    }
    ASSERT_TRUE(startMode(kArcadeMode));
    while (scene().isGuiding() && stepNumber() < kTurnStep) {
        playStep();
    }
    ASSERT_EQ(stepNumber(), kTurnStep);
    const int slot = slotAt(touchAreaOnScreen());
    ASSERT_EQ(slot, 1);
    const Shape& piece = *tray().getShape(slot);
    ASSERT_NE(piece.getShapeType(), kTurnedShape);
    EXPECT_TRUE(isGray(piece));
    EXPECT_FALSE(fingerDrags());
    EXPECT_TRUE(guide()->getFinger()->isVisible());

    int turns = 0;
    while (piece.getShapeType() != kTurnedShape && turns < 4) {
        tapTouchArea();
        ++turns;
        game.harness.stepSeconds(0.2f);
        const bool turned = piece.getShapeType() == kTurnedShape;
        EXPECT_EQ(isGray(piece), !turned) << "after " << turns << " turns";
        EXPECT_EQ(piece.isSelectable(), turned) << "after " << turns << " turns";
        EXPECT_EQ(fingerDrags(), turned) << "after " << turns << " turns";
    }
    ASSERT_EQ(piece.getShapeType(), kTurnedShape);
    EXPECT_EQ(turns, GetParam().turns);

    dragToHead(slot);
    waitForNextStep();
    EXPECT_FALSE(scene().isGuiding());
}

// The shipped piece fits after one turn; one dealt two turns away stays grey after the first.
INSTANTIATE_TEST_SUITE_P(Pieces, ArcadeGuideTurnTest,
                         ::testing::Values(TurnCase{"Shipped", nullptr, 1},
                                           TurnCase{"TwoTurnsAway", "-1:-1,4:2,-1:-1", 2}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace velmora::test
