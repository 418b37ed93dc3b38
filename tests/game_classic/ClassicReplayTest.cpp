#include "ClassicTest.h"

namespace velmora::testing {
namespace {

class ClassicReplayTest : public ClassicTest {
protected:
    // From a fresh game, so the scene counts exactly these moves.
    void playMoves(int count) {
        ClassicTest::playMoves(count);
        ASSERT_EQ(scene().getMoveCount(), count);
    }
    void expectFreshGame() {
        EXPECT_EQ(scene().getMoveCount(), 0);
        EXPECT_EQ(game.curScore(), 0);
        EXPECT_EQ(scene().getPlaceBoard()->getBlockCount(), 0);
        EXPECT_FALSE(game.userData().getClassicSave().hasSave);
        EXPECT_FALSE(scene().getTouchBoard()->isAllEmpty());
        EXPECT_TRUE(scene().isEnabled());
    }
};

struct ReplayCase {
    const char* name;
    int moves;
    bool interstitialLoaded;
    int message; // -1: the score bar's replay button
    std::vector<std::string> adCalls;
};

class ReplayAdTest : public ClassicReplayTest, public ::testing::WithParamInterface<ReplayCase> {};

// Only a replay from the score bar after more than three placements asks for an interstitial, and
// shows it after the new game has started when one was loaded before.
TEST_P(ReplayAdTest, TheInterstitialFollowsAReplayOnlyAfterMoreThanThreePlacements) {
    const ReplayCase& c = GetParam();
    game.host.interstitialAdLoaded = c.interstitialLoaded;
    startAndSettle();
    playMoves(c.moves);
    MessageDispatcher::getInstance()->dispatch(MSG_APP_BACKGROUND, nullptr, 0);
    ASSERT_TRUE(game.userData().getClassicSave().hasSave);
    game.host.calls.clear();

    if (c.message < 0) {
        tapReplay();
    } else {
        MessageDispatcher::getInstance()->dispatch(c.message, nullptr, 0);
    }
    EXPECT_EQ(game.host.calls, c.adCalls);
    game.harness.stepSeconds(HeadlessClassic::kSettleSeconds);
    expectFreshGame();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayAdTest,
    ::testing::Values(ReplayCase{"ThreeMoves", 3, true, -1, {}},
                      ReplayCase{
                          "FourMovesLoaded", 4, true, -1, {"isInterstitialAdLoaded", "showInterstitialAd"}},
                      ReplayCase{"FourMovesNotLoaded", 4, false, -1, {"isInterstitialAdLoaded"}},
                      ReplayCase{"FromTheGameOverForm", 5, true, MSG_REPLAY_FROM_SETTLEMENT, {}},
                      ReplayCase{"WithoutAd", 5, true, MSG_REPLAY_NO_AD, {}}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

TEST_F(ClassicReplayTest, TheFirstGameEverNeverShowsTheRecordAnimation) {
    startAndSettle();
    while (const std::optional<Move> move = game.firstFit()) {
        game.play(*move);
    }
    ASSERT_TRUE(scene().isGameOver());
    EXPECT_GT(game.curScore(), 0);
    EXPECT_EQ(timesPlayed(kNewRecordSound), 0);
}

// Played through to the end of the game, the animation comes once: in the move whose points take the
// score past the best stored when the game started.
TEST_F(ClassicReplayTest, ALaterGameShowsTheRecordOnceInTheMoveThatPassesTheBest) {
    constexpr int kBest = 25;
    game.userData().setClassicBestScore(kBest);
    startAndSettle();
    int shownInMove = -1;
    int moveIndex = 0;
    int passingMove = -1;
    while (const std::optional<Move> move = game.firstFit()) {
        const int before = game.curScore();
        if (before <= kBest && kBest < before + move->score) {
            passingMove = moveIndex;
        }
        const int shownBefore = timesPlayed(kNewRecordSound);
        game.play(*move);
        if (timesPlayed(kNewRecordSound) > shownBefore) {
            EXPECT_EQ(shownInMove, -1) << "shown twice";
            shownInMove = moveIndex;
        }
        ++moveIndex;
    }
    ASSERT_GT(game.curScore(), kBest);
    EXPECT_EQ(shownInMove, passingMove);
    EXPECT_EQ(timesPlayed(kNewRecordSound), 1);
}

// Reaching the best exactly is no record yet; the next point is.
TEST_F(ClassicReplayTest, ReachingTheBestExactlyWaitsForTheNextMove) {
    game.userData().setClassicBestScore(24);
    storeSave(20, "", "9:1,0:2,-1:-1");
    startAndSettle();
    game.play(game.predict(0, {0, 0}));
    EXPECT_EQ(game.curScore(), 24);
    EXPECT_EQ(timesPlayed(kNewRecordSound), 0);
    game.play(game.predict(1, {5, 5}));
    EXPECT_EQ(game.curScore(), 25);
    EXPECT_EQ(timesPlayed(kNewRecordSound), 1);
}

} // namespace
} // namespace velmora::testing
