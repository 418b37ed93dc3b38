/*
 * Plays the classic game without a window, through simulated touches, and compares it with a
 * separate prediction of each move's score and cleared lines. Some tests start fresh and play
 * until nothing fits; others store a save first, so that the scene resumes from a chosen board and
 * tray. The game clock moves only when a test steps it, so delays are checked as frame counts at
 * 60 per second. The message bus, host calls and played sounds are recorded, and a test that plays
 * twice has to clear the last two between rounds.
 */
#include "ClassicTest.h"
#include "engine/scene/Director.h"

#include <cmath>
#include <numeric>

namespace velmora::testing {
namespace {

std::uint64_t frameNow() {
    return engine::Director::getInstance().getFrameIndex();
}

class ClassicGameTest : public ClassicTest {
protected:
    // Plays first-fit moves through touches until the game is lost, checking each move's score
    // against the rules as it goes.
    std::vector<Move> playToLoss() {
        // The moves are kept so that the caller can compare their sum with the game's score and
        // their number with its move count.
        std::vector<Move> moves;
        while (!scene().isGameOver()) {
            const std::optional<Move> move = game.firstFit();
            if (!move) {
                // The scene and the predictor must agree on when a game is lost. Breaking out here
                // turns a disagreement into a failure instead of an endless loop.
                ADD_FAILURE() << "no piece fits but the game goes on";
                break;
            }
            const std::size_t posted = game.bus->ofType(MSG_LINES_CLEARED).size();
            game.play(*move, 0);
            moves.push_back(*move);
            const std::vector<Posted> lines = game.bus->ofType(MSG_LINES_CLEARED);
            // Each placement posts exactly one MSG_LINES_CLEARED, even when no line was completed,
            // because the message also carries the score for the placed blocks.
            EXPECT_EQ(lines.size(), posted + 1);
            EXPECT_EQ(lines.back().lines.score, move->score);
            EXPECT_EQ(lines.back().lines.lineCount, move->lines);
            if (!scene().isGameOver()) {
                EXPECT_TRUE(game.firstFit().has_value());
                // Settling is skipped after the fatal move, since the game-over countdown has
                // begun and expectGameOverTiming() must see it from its start.
                game.harness.stepSeconds(HeadlessClassic::kSettleSeconds);
            }
        }
        return moves;
    }

    static int scoreOf(const std::vector<Move>& moves) {
        return std::accumulate(moves.begin(), moves.end(), 0,
                               [](int sum, const Move& move) { return sum + move.score; });
    }

    // After the fatal move: the board greys d seconds later (1.5 s after a clear, else 1.0 s), and
    // the decision, which gives the scene back under its form, comes 2.0 s after that.
    void expectGameOverTiming(const Move& last) {
        // The countdown is measured from the last placement message, whatever the number of frames
        // stepped since.
        const std::uint64_t fatalFrame = game.bus->ofType(MSG_SHAPE_PLACED).back().frame;
        const int grayFrames = last.lines > 0 ? 90 : 60;
        // Input is shut off at once, well before the board turns grey.
        EXPECT_FALSE(scene().isEnabled());
        // The sound marks the frame of the greying. The limit of 200 frames makes a sound that
        // never comes a failed comparison below, not a hang.
        while (timesPlayed(kGameOverSound) == 0 && frameNow() < fatalFrame + 200) {
            EXPECT_FALSE(scene().getPlaceBoard()->getBlockCount() > 0 && boardIsGray());
            game.harness.step();
        }
        EXPECT_EQ(frameNow() - fatalFrame, static_cast<std::uint64_t>(grayFrames));
        EXPECT_TRUE(boardIsGray());
        const std::uint64_t grayFrame = frameNow();
        while (!scene().isEnabled() && frameNow() < grayFrame + 300) {
            game.harness.step();
        }
        // 2.0 s at 60 frames per second.
        EXPECT_EQ(frameNow() - grayFrame, 120u);
        EXPECT_EQ(timesPlayed(kGameOverSound), 1);
    }
};

class WholeGameTest : public ClassicGameTest, public ::testing::WithParamInterface<unsigned> {};

// Two games in a row, as a player plays them: the first from a fresh install, the second after the
// score bar's replay, each until no piece fits.
TEST_P(WholeGameTest, AGameIsPlayedThroughTouchesUntilItIsLost) {
    // Seeding before the scene starts makes the sequence of std::rand() repeatable, so a game that
    // draws from it can be replayed by its seed.
    std::srand(GetParam());
    startAndSettle();
    int best = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::vector<Move> moves = playToLoss();
        ASSERT_FALSE(moves.empty());
        const int finalScore = scoreOf(moves);
        EXPECT_EQ(game.curScore(), finalScore);
        EXPECT_EQ(scene().getMoveCount(), static_cast<int>(moves.size()));
        expectGameOverTiming(moves.back());

        // This has to be worked out before best is raised, or a new record would compare equal to
        // itself.
        const bool beatsBest = finalScore > best;
        best = std::max(best, finalScore);
        EXPECT_EQ(game.userData().getClassicBestScore(), best);
        // A lost game must not be resumed at the next start, so its save is gone as soon as it
        // ends.
        EXPECT_FALSE(game.userData().getClassicSave().hasSave);
        EXPECT_EQ(game.settings().values().at("lastClassicSave"), engine::SettingValue{false});
        const std::vector<std::string> submitted = game.host.callsOf("submitScore");
        // Both conditions are needed: in the second round, a score above 1000 that does not beat
        // the first is kept off the leaderboard.
        if (finalScore > 1000 && beatsBest) {
            EXPECT_EQ(submitted, std::vector<std::string>{"submitScore 1 " + std::to_string(finalScore)});
        } else {
            EXPECT_TRUE(submitted.empty());
        }
        // The second round needs empty records: an old submission would be counted again, and an
        // old game-over sound would end the wait for the greying at once.
        game.host.calls.clear();
        game.audio.clear();

        // A record above 1000 brings the rating prompt first; closing it shows the game-over form,
        // whose buttons come on after the new-record animation's reveal.
        if (topForm() == FORM_RATE) {
            tapOnForm(kFormClose);
        }
        ASSERT_EQ(topForm(), FORM_SETTLEMENT);
        game.harness.stepSeconds(kSettlementRevealSeconds);
        tapOnForm(kSettlementReplay);
        game.harness.stepSeconds(HeadlessClassic::kSettleSeconds);
        EXPECT_FALSE(scene().isGameOver());
        EXPECT_EQ(game.curScore(), 0);
        EXPECT_EQ(scene().getPlaceBoard()->getBlockCount(), 0);
        // A replay resets the score and the board, but the best score stays on display.
        EXPECT_EQ(scene().getTopBoard()->getBestScore(), best);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGameTest, ::testing::Values(1u, 2u, 3u, 4u));

// One resumed position and what the losing move must leave behind. The tray string holds a piece
// id and a block type for each of three slots, with -1:-1 for an empty one; in the board rows a
// dot is an empty cell.
struct LastMove {
    const char* name;
    int savedScore;
    // Zero means that no best score is stored before the start.
    int storedBest;
    std::vector<std::string> board;
    std::string tray;
    BoardCoord head; // where slot 0's single block goes
    int finalScore;
    int lines;
    int bestAfter;
    bool submitted;
};

std::vector<std::string> rowSevenNearlyFull() {
    std::vector<std::string> rows = isolatedHoles();
    // Only column 0 is open, so a single block there completes the row.
    rows[7] = ".3333333";
    return rows;
}

class LastMoveTest : public ClassicGameTest, public ::testing::WithParamInterface<LastMove> {};

// A resumed game one move from its end: the single block goes in, the piece left in the tray fits
// nowhere. Scores of exactly 1000 are kept but only scores above it reach the leaderboard.
TEST_P(LastMoveTest, TheLosingMoveStoresTheBestAndSubmitsAboveAThousand) {
    const LastMove& c = GetParam();
    if (c.storedBest > 0) {
        game.userData().setClassicBestScore(c.storedBest);
    }
    // The save must be stored before the scene starts, because it is read when the game resumes.
    storeSave(c.savedScore, boardString(c.board), c.tray);
    startAndSettle();
    ASSERT_FALSE(scene().isGameOver());

    // The prediction is taken first, since playing the move changes the board it is worked out
    // from.
    const Move move = game.predict(0, c.head);
    EXPECT_EQ(move.lines, c.lines);
    game.play(move, 0);
    ASSERT_TRUE(scene().isGameOver());
    EXPECT_EQ(game.curScore(), c.finalScore);
    // The best score, the save and the submission are checked before the timing: they are settled
    // with the fatal move and do not wait for the board to turn grey.
    EXPECT_EQ(game.userData().getClassicBestScore(), c.bestAfter);
    EXPECT_FALSE(game.userData().getClassicSave().hasSave);
    const std::vector<std::string> expected =
        c.submitted ? std::vector<std::string>{"submitScore 1 " + std::to_string(c.finalScore)}
                    : std::vector<std::string>{};
    EXPECT_EQ(game.host.callsOf("submitScore"), expected);
    expectGameOverTiming(move);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastMoveTest,
    ::testing::Values(
        LastMove{"Exactly1000", 999, 0, isolatedHoles(), "0:1,1:2,-1:-1", {0, 0}, 1000, 0, 1000, false},
        LastMove{"Above1000", 1000, 0, isolatedHoles(), "0:1,1:2,-1:-1", {0, 0}, 1001, 0, 1001, true},
        LastMove{"EqualsTheBest", 1000, 1001, isolatedHoles(), "0:1,1:2,-1:-1", {0, 0}, 1001, 0, 1001, false},
        LastMove{"BeatsTheBest", 1000, 1000, isolatedHoles(), "0:1,9:2,-1:-1", {3, 3}, 1001, 0, 1001, true},
        LastMove{
            "AfterAClear", 990, 500, rowSevenNearlyFull(), "0:1,18:2,-1:-1", {7, 0}, 1001, 1, 1001, true}),
    [](const ::testing::TestParamInfo<LastMove>& info) { return std::string(info.param.name); });

TEST_F(ClassicGameTest, AClearOfMoreThanOneLineShakesTheGameLayerAndPutsItBack) {
    std::vector<std::string> rows(8, std::string(8, '.'));
    // Row 7 and column 0 are full except for the corner they share, so one block at (7, 0)
    // completes both.
    rows[7] = ".3333333";
    for (int row = 0; row < 7; ++row) {
        rows[row][0] = '4';
    }
    storeSave(0, boardString(rows), "0:1,9:2,-1:-1");
    startAndSettle();
    engine::Node& layer = *scene().getGameLayer();
    const engine::Vec2 centre = layer.getPosition();
    EXPECT_EQ(centre, (engine::Vec2{360, 640}));

    const Move move = game.predict(0, {7, 0});
    ASSERT_EQ(move.lines, 2);
    game.play(move, 0);
    bool moved = false;
    for (int frame = 1; frame <= 30; ++frame) {
        game.harness.step();
        // The shake starts after the first 12 frames, 0.2 s. From then on the layer may stray up
        // to 0.02 * 720 = 14.4 units on either axis, and it must be back at its exact centre by
        // frame 30.
        if (frame <= 12) {
            EXPECT_EQ(layer.getPosition(), centre) << frame;
        } else if (layer.getPosition() != centre) {
            moved = true;
            EXPECT_LE(std::abs(layer.getPosition().x - centre.x), 0.02f * 720) << frame;
            EXPECT_LE(std::abs(layer.getPosition().y - centre.y), 0.02f * 720) << frame;
        }
    }
    // Without this check, a layer that never moved would pass the bounds above.
    EXPECT_TRUE(moved);
    EXPECT_EQ(layer.getPosition(), centre);
    // One for the block and 30 for two lines, against 10 for a single line.
    EXPECT_EQ(game.curScore(), 1 + 30);
}

TEST_F(ClassicGameTest, AOneLineClearDoesNotShake) {
    storeSave(0,
              boardString({"........", "........", "........", "........", "........", "........", "........",
                           ".3333333"}),
              "0:1,9:2,-1:-1");
    startAndSettle();
    engine::Node& layer = *scene().getGameLayer();
    const engine::Vec2 centre = layer.getPosition();
    game.play(game.predict(0, {7, 0}), 0);
    // The same 30 frames in which a two-line clear shakes the layer and puts it back.
    for (int frame = 0; frame < 30; ++frame) {
        game.harness.step();
        EXPECT_EQ(layer.getPosition(), centre);
    }
    EXPECT_EQ(game.curScore(), 11);
}

// Dragging a piece closes the score bar's menu; a drop where the piece does not fit sends it back to
// its slot and counts no placement.
TEST_F(ClassicGameTest, ADragClosesTheMenuAndARefusedDropFliesBack) {
    storeSave(0,
              boardString({"........", "........", "........", "........", "........", "........", "........",
                           "33333333"}),
              "9:2,-1:-1,-1:-1");
    ClassicScene& classic = startAndSettle();
    game.harness.tap(controlButton());
    // Gives the menu time to open, so that the drag has something to close.
    game.harness.stepSeconds(0.3f);
    ASSERT_TRUE(classic.getTopBoard()->isFuncNodeOpen());

    // The square's head on row 7 would put its lower half off the board.
    const engine::Vec2 from = game.slotPoint(0);
    // The piece is dropped with its head on the bottom row, so its second row would fall on row 8,
    // outside the board.
    game.harness.drag(from, game.dropPoint(0, {7, 3}), HeadlessClassic::kDragMoves);
    EXPECT_FALSE(classic.getTopBoard()->isFuncNodeOpen());
    EXPECT_EQ(game.bus->ofType(MSG_PLACE_FAILED).size(), 1u);
    game.harness.stepSeconds(0.2f);
    const Shape& square = *classic.getTouchBoard()->getShape(0);
    EXPECT_EQ(square.getPosition(), classic.getTouchBoard()->getPosByIndex(0));
    EXPECT_EQ(classic.getMoveCount(), 0);
    // The stored row is full, yet it stays: neither resuming nor a refused drop clears lines.
    EXPECT_EQ(classic.getPlaceBoard()->getBlockCount(), 8);
    EXPECT_EQ(timesPlayed("Audio/dropBack.ogg"), 1);
}

// Messages without the payload they need change nothing.
TEST_F(ClassicGameTest, MessagesWithoutTheirPayloadAreIgnored) {
    ClassicScene& classic = startAndSettle();
    // The save strings describe the whole board and tray, so comparing them catches a change in
    // any cell or slot.
    const std::string board = classic.getPlaceBoard()->getSaveStr();
    const std::string tray = classic.getTouchBoard()->getSaveStr();
    for (const int type : {MSG_SHAPE_DRAGGING, MSG_SHAPE_DROPPED, MSG_BLOCK_CLEARED, MSG_LINES_CLEARED}) {
        MessageDispatcher::getInstance()->dispatch(type, nullptr, 0);
        // One frame after each dispatch lets its handlers run before the next message is sent.
        game.harness.step();
    }
    EXPECT_EQ(classic.getPlaceBoard()->getSaveStr(), board);
    EXPECT_EQ(classic.getTouchBoard()->getSaveStr(), tray);
    EXPECT_EQ(game.curScore(), 0);
    EXPECT_EQ(classic.getMoveCount(), 0);
    EXPECT_FALSE(classic.isGameOver());
}

} // namespace
} // namespace velmora::testing
