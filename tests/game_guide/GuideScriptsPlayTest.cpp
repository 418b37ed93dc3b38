#include "GuideRunTest.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "modes/TopBoard.h"

#include <algorithm>
#include <vector>

namespace velmora::test {
namespace {

// What a step of the shipped scripts teaches, and so what its move must do.
enum class Lesson {
    Drop,    // drag the highlighted piece into place
    TapBall, // switch rotation on at the energy ball
    Turn,    // tap the grey piece until it fits, then drop it
};

struct StepLesson {
    int step = 0;
    Lesson lesson = Lesson::Drop;
    int lines = 0; // cleared by the move
    int stars = 0; // released by the cleared blocks
    int bombs = 0; // exploding, each taking its neighbours
};

struct ScriptLessons {
    GuidedMode mode;
    std::vector<StepLesson> steps;
};

const std::vector<ScriptLessons>& shippedLessons() {
    static const std::vector<ScriptLessons> lessons{
        {kClassicMode, {{1, Lesson::Drop, 1}, {2, Lesson::Drop, 2}}},
        {kArcadeMode,
         {{1, Lesson::Drop, 1, 3},
          {2, Lesson::Drop, 2, 3},
          {kBallStep, Lesson::TapBall},
          {kTurnStep, Lesson::Turn, 2}}},
        {kBombMode, {{1, Lesson::Drop, 1, 0, 1}, {2, Lesson::Drop, 1, 0, 2}}},
    };
    return lessons;
}

void PrintTo(const ScriptLessons& script, std::ostream* out) {
    *out << script.mode.name;
}

// An Arcade ball is charged by six stars.
constexpr int kStarsPerCharge = 6;

class GuideScriptsPlayTest : public GuideRunTest, public ::testing::WithParamInterface<ScriptLessons> {
protected:
    // The pass rectangle lies in the slot, so that no other piece can be picked up, and the place area
    // holds every cell the piece lands on.
    void expectAreasAgree(const StepData& step, int slot, const Shape& piece) const {
        const engine::Rect pass = guide()->getPassRect();
        const engine::Rect slotRect = tray().getTouchRect(slot);
        const engine::Vec2 passMin = tray().convertToNodeSpace(onScreen(pass.origin));
        EXPECT_GE(passMin.x, slotRect.minX());
        EXPECT_GE(passMin.y, slotRect.minY());
        EXPECT_LE(passMin.x + pass.size.width, slotRect.maxX());
        EXPECT_LE(passMin.y + pass.size.height, slotRect.maxY());
        const engine::Vec2 placePos = board().getPosition() + step.placeAreaPosition;
        const engine::Rect place(
            {placePos.x - step.placeAreaSize.width / 2, placePos.y - step.placeAreaSize.height / 2},
            step.placeAreaSize);
        for (const BoardCoord cell :
             PlaceBoard::getRelativeCoordList(piece.getCellOffsets(), step.validHeadCoord)) {
            EXPECT_TRUE(cell.isOnBoard());
            EXPECT_TRUE(
                place.containsPoint(board().getPosition() + PlaceBoard::getPosByCoord(cell.row, cell.col)))
                << "cell " << cell.row << "," << cell.col;
        }
    }

    void tapBall(const StepLesson& lesson) {
        EXPECT_TRUE(dynamic_cast<ArcadeScene&>(scene()).getEnergyBall()->canUse())
            << "the ball is not charged";
        EXPECT_EQ(slotAt(touchAreaOnScreen()), -1);
        const std::size_t from = game.bus->messages.size();
        tapTouchArea();
        ASSERT_EQ(countSince(from, MSG_ROTATE_ON), 1)
            << "step " << lesson.step << ": the tap misses the ball";
        EXPECT_TRUE(tray().isRotateVisible());
        waitForNextStep();
    }

    // Taps the grey piece until it is the one that fits; it fits nowhere as it was dealt.
    void turn(int slot) {
        Shape& piece = *tray().getShape(slot);
        EXPECT_FALSE(piece.isSelectable());
        EXPECT_FALSE(board().canPlace(piece.getCellOffsets())) << "the piece fits without a turn";
        turnUntil(slot, kTurnedShape);
        ASSERT_EQ(piece.getShapeType(), kTurnedShape);
        EXPECT_TRUE(piece.isSelectable());
        EXPECT_TRUE(guide()->getFinger()->isVisible());
    }

    void drop(const StepLesson& lesson) {
        const StepData step = *guide()->getCurStep();
        const int slot = slotAt(touchAreaOnScreen());
        ASSERT_GE(slot, 0) << "step " << lesson.step << ": the touch area is on no slot";
        Shape& piece = *tray().getShape(slot);
        ASSERT_FALSE(piece.isEmpty()) << "step " << lesson.step << ": the touch area's slot is empty";
        if (lesson.lesson == Lesson::Turn) {
            turn(slot);
            if (HasFatalFailure()) {
                return;
            }
        }
        expectAreasAgree(step, slot, piece);

        const std::size_t before = game.bus->messages.size();
        dragToHead(slot);
        ASSERT_EQ(countSince(before, MSG_SHAPE_PLACED), 1)
            << "step " << lesson.step << " cannot be completed";
        const auto lines = game.bus->ofType(MSG_LINES_CLEARED);
        EXPECT_EQ(lines.back().lines.lineCount, lesson.lines) << "step " << lesson.step;
        // A tutorial's clears score nothing, and its game is never saved.
        EXPECT_EQ(scene().getTopBoard()->getCurScore(), 0) << "step " << lesson.step;
        MessageDispatcher::getInstance()->dispatch(MSG_APP_BACKGROUND);
        EXPECT_FALSE((game.userData().*mode.profile().save)().hasSave) << "step " << lesson.step;
        waitForNextStep();
        EXPECT_EQ(countSince(before, MSG_STAR_RELEASED), lesson.stars) << "step " << lesson.step;
        EXPECT_EQ(countSince(before, MSG_BOMB_EXPLODED), lesson.bombs) << "step " << lesson.step;
        if (lesson.bombs > 0) {
            EXPECT_GT(countSince(before, MSG_BLOCK_CLEARED), kBoardSize * lesson.lines)
                << "step " << lesson.step << ": the bomb takes no neighbour";
        }
    }
};

// A new player's first game plays the whole script by touches and ends in a real game from scratch.
TEST_P(GuideScriptsPlayTest, EveryStepIsPlayedThroughByItsHighlightedMoveIntoARealGame) {
    const ScriptLessons& script = GetParam();
    ASSERT_TRUE(startMode(script.mode));
    ASSERT_TRUE(scene().isGuiding());
    ASSERT_EQ(guide()->getSteps().size(), script.steps.size());
    int stars = 0;
    for (const StepLesson& lesson : script.steps) {
        ASSERT_TRUE(scene().isGuiding());
        ASSERT_EQ(stepNumber(), lesson.step);
        EXPECT_TRUE(guide()->isVisible());
        if (lesson.lesson == Lesson::TapBall) {
            EXPECT_GE(stars, kStarsPerCharge) << "the ball is not charged";
            tapBall(lesson);
        } else {
            drop(lesson);
        }
        if (HasFatalFailure()) {
            return;
        }
        stars += lesson.stars;
    }
    EXPECT_FALSE(scene().isGuiding());
    EXPECT_EQ(guide(), nullptr);
    EXPECT_TRUE(scene().isEnabled());
    EXPECT_EQ(board().getBlockCount(), 0);
    EXPECT_FALSE(tray().isAllEmpty());
    EXPECT_EQ(scene().getTopBoard()->getCurScore(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, GuideScriptsPlayTest, ::testing::ValuesIn(shippedLessons()),
                         [](const ::testing::TestParamInfo<ScriptLessons>& info) {
                             return std::string(info.param.mode.name);
                         });

} // namespace
} // namespace velmora::test
