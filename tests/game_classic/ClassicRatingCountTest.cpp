/*
 * Plays a first game, leaves it for home and resumes it, then replays, with the stored count read
 * after each: 1, still 1, then 2.
 */
#include "ClassicTest.h"

namespace velmora::testing {
namespace {

class ClassicRatingCountTest : public ClassicTest {
protected:
    // The rating policy's count of new games, as stored.
    int storedGameCount() const {
        const engine::SettingValue* count = game.settings().find("cyclePlayCount");
        // Until something stores the key there is no value, which counts as 0.
        return count ? std::get<std::int32_t>(*count) : 0;
    }
};

TEST_F(ClassicRatingCountTest, NewGamesCountTowardsTheRatingPromptAndAResumedGameDoesNot) {
    startAndSettle();
    EXPECT_EQ(storedGameCount(), 1);
    playMoves(2);

    tapHome();
    stepThroughFade();
    playFromHome();
    // A score above zero shows the old game came back, not a new one.
    EXPECT_GT(game.curScore(), 0);
    EXPECT_EQ(storedGameCount(), 1);

    tapReplay();
    game.harness.stepSeconds(HeadlessClassic::kSettleSeconds);
    EXPECT_EQ(game.curScore(), 0);
    EXPECT_EQ(storedGameCount(), 2);
}

} // namespace
} // namespace velmora::testing
