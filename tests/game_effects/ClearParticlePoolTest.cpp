/*
 * Takes the pool of clear bursts through its cycle: bursts are built ahead, handed out by block
 * type, played in a scene and returned when their life is over. The pool is a singleton, so the
 * fixture destroys it after a test and no free list carries over to the next. Which definition an
 * emitter was made from is read off its particle limit, because the asset fixture writes a
 * different count into the fog, glow and sparks definitions. Time moves only through the harness:
 * a burst lives for 90 frames, and the tests look just before and just after that point.
 */
#include "effects/ClearParticlePool.h"

#include "ParticleFixture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing_effects::ClearParticleAssets;

// Gives -1 for a missing emitter, so a comparison fails with a readable number instead of
// crashing. The fixture's counts (5 for fog, 11 to 17 for glow, 30 for sparks) can't be mistaken
// for it.
int particleLimit(const engine::ParticleSystem* emitter) {
    return emitter ? emitter->getDefinition().maxParticles : -1;
}

class ClearParticlePoolTest : public ::testing::Test {
protected:
    ClearParticlePoolTest() { harness_.runScene(scene_); }
    // This body runs before the members are destroyed, so the pool lets go of its bursts while the
    // harness and the registered frames are still there.
    ~ClearParticlePoolTest() override { ClearParticlePool::destroyInstance(); }

    static ClearParticlePool& pool() { return *ClearParticlePool::getInstance(); }

    // Declared first so that the resource root and the frames are in place before anything else is
    // built, and are taken away last.
    ClearParticleAssets assets_;
    engine::testing::Harness harness_;
    engine::RefPtr<engine::Scene> scene_ = engine::Scene::create();
};

// The pool doesn't know the later block type when it builds ahead, so it uses type 1: the glow
// limit is 10 + 1 = 11 and the sparks show the first picture.
TEST_F(ClearParticlePoolTest, PrebuiltBurstsHaveThreeStoppedEmittersInTypeOneColours) {
    pool().initPool(24);
    ASSERT_EQ(pool().getFreeNodes().size(), 24u);
    const ClearParticleNode& burst = *pool().getFreeNodes().front();
    ASSERT_EQ(burst.getChildrenCount(), 3u);
    EXPECT_EQ(burst.getChildren()[0].get(), burst.getFogEmitter());
    EXPECT_EQ(burst.getChildren()[1].get(), burst.getGlowEmitter());
    EXPECT_EQ(burst.getChildren()[2].get(), burst.getDownEmitter());
    EXPECT_EQ(particleLimit(burst.getFogEmitter()), ClearParticleAssets::kFogCount);
    EXPECT_EQ(particleLimit(burst.getGlowEmitter()), ClearParticleAssets::glowCount(1));
    EXPECT_EQ(particleLimit(burst.getDownEmitter()), ClearParticleAssets::kDownCount);
    EXPECT_EQ(burst.getDownEmitter()->getSpriteFrame(), ClearParticleAssets::frame("particle_down_1.png"));
    EXPECT_EQ(burst.getGlowEmitter()->getSpriteFrame(),
              ClearParticleAssets::frame("particle_center_glow.png"));
    // The child order fixed above is what makes the unchecked cast below valid. An emitter that
    // removed itself on finishing would be missing the next time its burst is taken out.
    for (const auto& child : burst.getChildren()) {
        const auto* emitter = static_cast<const engine::ParticleSystem*>(child.get());
        EXPECT_FALSE(emitter->isActive());
        EXPECT_FALSE(emitter->isAutoRemoveOnFinish());
        EXPECT_EQ(emitter->getPosition(), engine::Vec2());
    }
}

TEST_F(ClearParticlePoolTest, ReusedBurstIsRecolouredGlowReinitialisedSparksRepainted) {
    pool().initPool(2);
    // The pool hands out from the end of its list, so the last free burst is the one that get must
    // return. Its emitters are noted now to show later that they were kept and not rebuilt.
    ClearParticleNode* last = pool().getFreeNodes().back().get();
    engine::ParticleSystem* fog = last->getFogEmitter();
    engine::ParticleSystem* glow = last->getGlowEmitter();
    engine::ParticleSystem* down = last->getDownEmitter();

    const engine::RefPtr<ClearParticleNode> burst = pool().get(5);
    EXPECT_EQ(burst.get(), last);
    EXPECT_EQ(pool().getFreeNodes().size(), 1u);
    // The test holds the one reference: the pool gives its own away with the burst and keeps none.
    EXPECT_EQ(burst->referenceCount(), 1u);
    // The same three emitters: the glow takes the fifth definition, the sparks the fifth picture.
    EXPECT_EQ(burst->getFogEmitter(), fog);
    EXPECT_EQ(burst->getGlowEmitter(), glow);
    EXPECT_EQ(burst->getDownEmitter(), down);
    // The limit went from 11 (type 1) to 10 + 5 = 15, which shows that the glow was set up again
    // from another definition. Its picture is the same for the seven types.
    EXPECT_EQ(particleLimit(glow), ClearParticleAssets::glowCount(5));
    EXPECT_EQ(glow->getSpriteFrame(), ClearParticleAssets::frame("particle_center_glow.png"));
    EXPECT_EQ(down->getSpriteFrame(), ClearParticleAssets::frame("particle_down_5.png"));
    // The fifth sparks rectangle starts at x = 8 * 5 = 40. The sparks' limit stays at 30, as their
    // seven types share one definition and differ by picture.
    EXPECT_EQ(down->getTextureRect(), ClearParticleAssets::downRect(5));
    EXPECT_EQ(particleLimit(down), ClearParticleAssets::kDownCount);
    EXPECT_EQ(particleLimit(fog), ClearParticleAssets::kFogCount);
}

TEST_F(ClearParticlePoolTest, TypesWithoutColourGiveNothingAndLeaveThePoolAlone) {
    pool().initPool(3);
    // Colours run from 1 to 7, so 0 and 8 are the nearest values outside. The size is checked
    // after each call because a burst taken out before the type was rejected would be lost to the
    // pool.
    for (int type : {0, 8, -1}) {
        EXPECT_FALSE(pool().get(type)) << type;
        EXPECT_EQ(pool().getFreeNodes().size(), 3u);
    }
    // The next call of pool() makes a new, empty instance. The type must be rejected there too,
    // where get would otherwise have to build a burst.
    ClearParticlePool::destroyInstance();
    EXPECT_FALSE(pool().get(0));
    EXPECT_TRUE(pool().getFreeNodes().empty());
}

TEST_F(ClearParticlePoolTest, LastPutBackIsFirstOutAndNothingIsPooledTwice) {
    pool().initPool(2);
    const engine::RefPtr<ClearParticleNode> a = pool().get(1);
    const engine::RefPtr<ClearParticleNode> b = pool().get(1);
    ASSERT_TRUE(pool().getFreeNodes().empty());
    // Only a gets a parent, so that put can be seen to detach a burst that is still in the scene.
    scene_->addChild(a);
    pool().put(b.get());
    pool().put(a.get());
    // A second put of the same burst and a put of null must both leave the list as it is. A burst
    // listed twice could be handed to two users at once.
    pool().put(a.get());
    pool().put(nullptr);
    ASSERT_EQ(pool().getFreeNodes().size(), 2u);
    EXPECT_EQ(a->getParent(), nullptr);
    // b went in first and a second, so a comes out first.
    EXPECT_EQ(pool().get(2), a);
    EXPECT_EQ(pool().get(2), b);
}

TEST_F(ClearParticlePoolTest, EmptyPoolBuildsANewBurstThatJoinsWhenItsLifeEnds) {
    engine::RefPtr<ClearParticleNode> burst = pool().get(3);
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->referenceCount(), 1u);
    EXPECT_EQ(particleLimit(burst->getGlowEmitter()), ClearParticleAssets::glowCount(3));
    EXPECT_EQ(burst->getDownEmitter()->getSpriteFrame(), ClearParticleAssets::frame("particle_down_3.png"));
    EXPECT_TRUE(pool().getFreeNodes().empty());

    // Once the owning pointer is reset, the scene alone keeps the burst alive. The raw pointer
    // stays usable because the pool takes over ownership as the scene lets go.
    ClearParticleNode* raw = burst.get();
    scene_->addChild(burst);
    burst->start();
    burst.reset();
    EXPECT_TRUE(raw->getGlowEmitter()->isActive());
    harness_.step(5);
    EXPECT_GT(raw->getDownEmitter()->getParticleCount(), 0u);
    // 5 + 84 = 89 frames: the burst is still in the scene. The single step that follows is the
    // 90th, 1.5 s after the start, and sends it to the pool.
    harness_.step(84);
    EXPECT_EQ(raw->getParent(), scene_.get());
    harness_.step();
    ASSERT_EQ(pool().getFreeNodes().size(), 1u);
    EXPECT_EQ(pool().getFreeNodes().back().get(), raw);
    EXPECT_EQ(raw->getParent(), nullptr);
    EXPECT_FALSE(raw->getFogEmitter()->isActive());
    // The remaining reference is the pool's; the scene's went when the burst was detached.
    EXPECT_EQ(raw->referenceCount(), 1u);
}

TEST_F(ClearParticlePoolTest, ABurstPlaysAgainAfterBeingPooled) {
    pool().initPool(1);
    engine::RefPtr<ClearParticleNode> burst = pool().get(1);
    scene_->addChild(burst);
    burst->start();
    harness_.step(90);
    ASSERT_EQ(pool().getFreeNodes().size(), 1u);
    // The pool holds one burst, so this is the one that has just played, now as type 7. Its
    // emitters have finished once and have to emit again after the second start.
    burst = pool().get(7);
    scene_->addChild(burst);
    burst->start();
    harness_.step(5);
    EXPECT_GT(burst->getGlowEmitter()->getParticleCount(), 0u);
    EXPECT_GT(burst->getFogEmitter()->getParticleCount(), 0u);
    // 5 + 85 = 90 frames again: the second life is as long as the first and isn't shortened by
    // time counted in the first.
    harness_.step(85);
    EXPECT_EQ(pool().getFreeNodes().size(), 1u);
}

TEST_F(ClearParticlePoolTest, DefinitionsAreReadOnceWhenThePoolIsBuilt) {
    pool().initPool(1);
    // With the files gone, both ways of getting a burst have to use definitions already in memory:
    // type 6 reuses the one pooled burst, and type 2 finds the list empty and builds a new one.
    assets_.removeFiles();
    const engine::RefPtr<ClearParticleNode> reused = pool().get(6);
    const engine::RefPtr<ClearParticleNode> fresh = pool().get(2);
    EXPECT_EQ(particleLimit(reused->getGlowEmitter()), ClearParticleAssets::glowCount(6));
    EXPECT_EQ(particleLimit(fresh->getGlowEmitter()), ClearParticleAssets::glowCount(2));
    EXPECT_EQ(particleLimit(fresh->getFogEmitter()), ClearParticleAssets::kFogCount);
}

TEST_F(ClearParticlePoolTest, MissingFilesAndFramesLeaveOutTheirEmittersQuietly) {
    assets_.removeFiles();
    // The removal doesn't reach other tests: the asset fixture destroys the frame cache at its end
    // and registers the frames again for the next test.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("particle_down_4.png");
    pool().initPool(1);
    const ClearParticleNode& burst = *pool().getFreeNodes().back();
    EXPECT_EQ(burst.getChildrenCount(), 0u);
    const engine::RefPtr<ClearParticleNode> fresh = pool().get(4);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->getChildrenCount(), 0u);
    // Starting and stopping must work on a burst that has no emitters.
    fresh->start();
    fresh->stop();
}

TEST_F(ClearParticlePoolTest, WithoutTheGlowFrameBurstsStayPooled) {
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("particle_center_glow.png");
    pool().initPool(2);
    EXPECT_EQ(pool().getFreeNodes().back()->getGlowEmitter(), nullptr);
    // Here just the glow can't be built, and get gives nothing while keeping both bursts. In the
    // test above, with the definitions gone as well, it still gives a burst without children.
    EXPECT_FALSE(pool().get(1));
    EXPECT_EQ(pool().getFreeNodes().size(), 2u);
}

TEST_F(ClearParticlePoolTest, ClearAndDestroyLetGoOfPooledBurstsOnly) {
    pool().initPool(2);
    const engine::RefPtr<ClearParticleNode> playing = pool().get(1);
    const engine::RefPtr<ClearParticleNode> pooled = pool().getFreeNodes().back();
    // Two references: the pool's list and this test. Each release by the pool has to bring the
    // count down to 1.
    EXPECT_EQ(pooled->referenceCount(), 2u);
    pool().clearPool();
    EXPECT_TRUE(pool().getFreeNodes().empty());
    EXPECT_EQ(pooled->referenceCount(), 1u);
    // Puts the burst back so that destroyInstance has one to release. The burst being played was
    // not in the list, so neither clearing nor destroying touches its count.
    pool().put(pooled.get());
    ClearParticlePool::destroyInstance();
    EXPECT_EQ(pooled->referenceCount(), 1u);
    EXPECT_EQ(playing->referenceCount(), 1u);
}

} // namespace
} // namespace velmora
