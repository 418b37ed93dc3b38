/*
 * Checks the two items a block can carry: how a star and a bomb are built from pictures and
 * particle systems, and how a star flies once it is collected. Construction tests read the child
 * lists, since order decides what is drawn on top. Flight tests put a star in the scene, call
 * flyTo() and step frame by frame: the star follows a curve, posts MSG_STAR_COLLECTED on landing,
 * hides its picture, then shrinks and leaves the scene. The log gives the frame of that message.
 */
#include "BoardWorld.h"
#include "core/MessageType.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileAccess.h"
#include "modes/GameBomb.h"
#include "modes/GameStar.h"

#include <cmath>

namespace velmora::testing {
namespace {

class StarAndBombTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        // Small particle definitions of our own, so the items are built with everything they carry.
        engine::FileAccess::getInstance().setResourceRoot(VELMORA_TEST_DATA);
        // The trails and the sparkle take their pictures from the frame cache by these names, so
        // the frames must be there before an item is created.
        addFrame("particle_bomb.png");
        addFrame("particle_collect_star1.png");
        addFrame("particle_collect_star2.png");
    }

    static engine::SpriteFrame* frameNamed(const char* name) {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }

    // A star flying from `from` in the scene.
    engine::RefPtr<GameStar> launch(engine::Vec2 from, engine::Vec2 to) {
        engine::RefPtr<GameStar> star = GameStar::create();
        star->setPosition(from);
        scene->addChild(star, 2);
        // flyTo() is called last, because the flight starts from the position the star has in the
        // scene.
        star->flyTo(to);
        return star;
    }
};

TEST_F(StarAndBombTest, AStarIsItsPictureWithHiddenTrailsAbove) {
    engine::RefPtr<GameStar> star = GameStar::create();
    ASSERT_EQ(star->getChildrenCount(), 2u);
    EXPECT_EQ(star->getChildren()[0].get(), star->getStarSprite());
    EXPECT_EQ(star->getChildren()[1].get(), star->getParticleNode());
    EXPECT_EQ(star->getStarSprite()->getSpriteFrame(), frameNamed("game_star.png"));
    EXPECT_FALSE(star->getParticleNode()->isVisible());
    const auto& trails = star->getParticleNode()->getChildren();
    ASSERT_EQ(trails.size(), 2u);
    // Children are drawn in order, so the trail with the star2 picture lies beneath the one with
    // star1, hence the reversed names.
    auto* second = dynamic_cast<engine::ParticleSystem*>(trails[0].get());
    auto* first = dynamic_cast<engine::ParticleSystem*>(trails[1].get());
    ASSERT_TRUE(second && first);
    EXPECT_EQ(second->getSpriteFrame(), frameNamed("particle_collect_star2.png"));
    EXPECT_EQ(first->getSpriteFrame(), frameNamed("particle_collect_star1.png"));
    // A trail that finishes stays a child of the star and does not remove itself.
    EXPECT_FALSE(first->isAutoRemoveOnFinish());
    EXPECT_EQ(first->getPosition(), engine::Vec2(0, 0));
}

TEST_F(StarAndBombTest, ItemsWithoutTheirParticleDefinitionsStillExist) {
    // The two string literals join into a folder that holds no definitions. The pictures come from
    // the frame cache and are still found.
    engine::FileAccess::getInstance().setResourceRoot(VELMORA_TEST_DATA "/missing");
    engine::RefPtr<GameStar> star = GameStar::create();
    ASSERT_TRUE(star);
    EXPECT_EQ(star->getParticleNode()->getChildrenCount(), 0u);
    engine::RefPtr<GameBomb> bomb = GameBomb::create();
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->getChildrenCount(), 1u);
}

TEST_F(StarAndBombTest, ABombIsItsPictureWithASparkleAtTheFuse) {
    engine::RefPtr<GameBomb> bomb = GameBomb::create();
    ASSERT_EQ(bomb->getChildrenCount(), 2u);
    auto* picture = dynamic_cast<engine::Sprite*>(bomb->getChildren()[0].get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getSpriteFrame(), frameNamed("game_bomb.png"));
    EXPECT_EQ(picture->getPosition(), engine::Vec2(0, 0));
    auto* sparkle = dynamic_cast<engine::ParticleSystem*>(bomb->getChildren()[1].get());
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getPosition(), engine::Vec2(24, 24));
    EXPECT_EQ(sparkle->getSpriteFrame(), frameNamed("particle_bomb.png"));
    EXPECT_FALSE(sparkle->isAutoRemoveOnFinish());
}

TEST_F(StarAndBombTest, FlightTimeGrowsWithDistanceBetweenBounds) {
    // The values fit a speed of 400 units per second, held between 1.1 s and 1.5 s: 100 units
    // would take 0.25 s and is raised to 1.1, 500 gives 1.25, and 800 would take 2 s and is cut to
    // 1.5.
    EXPECT_FLOAT_EQ(GameStar::flightDuration({0, 0}, {100, 0}), 1.1f);
    EXPECT_FLOAT_EQ(GameStar::flightDuration({0, 0}, {0, 500}), 1.25f);
    EXPECT_FLOAT_EQ(GameStar::flightDuration({0, 0}, {360, 480}), 1.5f); // 600 units
    EXPECT_FLOAT_EQ(GameStar::flightDuration({10, 10}, {810, 10}), 1.5f);
}

struct Flight {
    const char* name;
    // An offset from the start, not a point in the scene.
    engine::Vec2 to;
    // Flight time at 60 frames per second: 1.1 s is 66, 1.25 s is 75 and 1.5 s is 90.
    int frames;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Flight& f, std::ostream* os) {
    *os << f.name;
}

class StarFlight : public StarAndBombTest, public ::testing::WithParamInterface<Flight> {};

TEST_P(StarFlight, ArrivesOnceAtTheEndOfTheCurveThenShrinksAway) {
    const engine::Vec2 from{200, 300};
    engine::RefPtr<GameStar> star = launch(from, from + GetParam().to);
    EXPECT_TRUE(star->getParticleNode()->isVisible());
    const auto start = frame();
    // Stopping one frame short pins the landing to an exact frame: no message yet, and then
    // exactly one after the next step.
    harness.step(GetParam().frames - 1);
    EXPECT_TRUE(log.ofType(MSG_STAR_COLLECTED).empty());
    EXPECT_TRUE(star->getStarSprite()->isVisible());
    harness.step(1);
    const auto collected = log.ofType(MSG_STAR_COLLECTED);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].frame - start, static_cast<std::uint64_t>(GetParam().frames));
    EXPECT_EQ(star->getPosition(), from + GetParam().to);
    EXPECT_FALSE(star->getStarSprite()->isVisible());
    // Landing hides the picture only. The star stays in the scene while it shrinks, and its
    // removal comes later.
    EXPECT_EQ(star->getParent(), scene.get());
    stepSeconds(0.5f);
    // The test's own reference keeps the star alive after it has left the scene, so its scale can
    // still be read.
    EXPECT_EQ(star->getParent(), nullptr);
    EXPECT_EQ(star->getScale(), 0);
    EXPECT_EQ(log.ofType(MSG_STAR_COLLECTED).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Distances, StarFlight,
                         ::testing::Values(Flight{"Short", {100, 0}, 66}, Flight{"Medium", {0, -500}, 75},
                                           Flight{"Long", {-800, 0}, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StarAndBombTest, TheFlightCurvesUpLeftAndSpinsOnceBackwards) {
    engine::RefPtr<GameStar> star = launch({300, 300}, {700, 300});
    stepSeconds(0.5f);
    // Start and end share the same height, so a straight flight would stay at 300.
    EXPECT_GT(star->getPositionY(), 300 + 20); // the control points lie 50 units above the start
    EXPECT_LT(star->getRotation(), -100);
    stepSeconds(1.0f);
    // The 400 units take the minimum 1.1 s, so at 1.5 s the spin is over. The remainder is zero
    // for any whole number of turns, no turn included, which the check at half a second rules out.
    EXPECT_NEAR(std::fmod(star->getRotation(), 360.0f), 0, 1e-3);
}

} // namespace
} // namespace velmora::testing
