/*
 * Runs particle systems as scene nodes and checks what the emitter tests cannot: drawing,
 * textures, coordinate spaces and removal from the scene. addSystem() loads a definition, gives it
 * a white test texture and adds it to the scene; harness steps then advance it, and drawScene()
 * collects its quads without advancing time. Comparing two draws with no step between them
 * therefore isolates the effect of a changed position or scale.
 */
#include "engine/particles/ParticleSystem.h"

#include "FixtureFiles.h"
#include "FxScene.h"
#include "engine/draw/TextureCache.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing_fx::dataPath;

class ParticleSystemTest : public testing_fx::FxSceneTest {
protected:
    // The texture cache is shared by the whole process, so it is dropped to keep one test's
    // pictures out of the next.
    ~ParticleSystemTest() override { TextureCache::destroyInstance(); }

    // Returns null when the definition cannot be loaded, and then adds nothing to the scene.
    RefPtr<ParticleSystem> addSystem(const std::string& file, Vec2 at = {360, 640}) {
        RefPtr<ParticleSystem> system = ParticleSystem::create(dataPath(file));
        if (system) {
            // Needed for the red definition at least, since the texture file it names does not
            // exist and the system would draw nothing.
            system->setTextureWithRect(texture_.get(), Rect(0, 0, 8, 8));
            system->setPosition(at);
            scene_->addChild(system);
        }
        return system;
    }

    RefPtr<Texture2D> texture_ = whiteTexture();
};

TEST_F(ParticleSystemTest, EndlessSystemKeepsAboutItsCountAndDrawsOneBatch) {
    const RefPtr<ParticleSystem> system = addSystem("fx_red_endless.plist");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getDefinition().maxParticles, 60);
    EXPECT_TRUE(system->isActive());
    // Two seconds let the population fill up before the bounds are checked on every frame.
    harness_.step(120);
    for (int i = 0; i < 60; ++i) {
        harness_.step();
        EXPECT_GE(system->getParticleCount(), 50u);
        EXPECT_LE(system->getParticleCount(), 60u);
    }
    system->setOpacity(128);
    const DrawQueue queue = drawScene();
    ASSERT_EQ(queue.commands().size(), 1u);
    const DrawCommand& batch = queue.commands()[0];
    EXPECT_EQ(batch.quadCount, system->getParticleCount());
    EXPECT_EQ(batch.texture.get(), texture_.get());
    // The definition's source-alpha/one blend on premultiplied pictures is plain
    // additive.
    EXPECT_EQ(batch.blend, BlendFunc::additive());
    for (const Quad& quad : queue.quadsOf(batch)) {
        // Node opacity reaches only the vertex alpha; red stays at 255 and is not scaled down to
        // 128.
        EXPECT_EQ(quad.bl.color, (Color4B{255, 0, 0, 128}));
    }
}

TEST_F(ParticleSystemTest, OneSecondBurstEndsReportsInactiveAndRemovesItself) {
    const RefPtr<ParticleSystem> system = addSystem("fx_burst_1s.plist");
    ASSERT_TRUE(system);
    system->setAutoRemoveOnFinish(true);
    harness_.step(59);
    EXPECT_TRUE(system->isActive());
    harness_.step();
    EXPECT_FALSE(system->isActive());
    // Inactive means no more births, not finished: the node has to stay in the scene while
    // particles are still alive.
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene_.get());
    harness_.step(40);
    EXPECT_TRUE(system->isFinished());
    EXPECT_EQ(system->getParent(), nullptr);
    // Only the test's own reference is left, so neither the scene nor the stepping keeps a removed
    // system alive.
    EXPECT_EQ(system->referenceCount(), 1u);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndResetStartsAgain) {
    const RefPtr<ParticleSystem> system = addSystem("fx_red_endless.plist");
    ASSERT_TRUE(system);
    harness_.step(60);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    const std::size_t alive = system->getParticleCount();
    EXPECT_GT(alive, 40u);
    harness_.step(10);
    EXPECT_GT(system->getParticleCount(), 0u);
    // Strictly fewer, since some particles run out within 10 frames and nothing replaces them.
    EXPECT_LT(system->getParticleCount(), alive);
    harness_.step(30);
    EXPECT_TRUE(system->isFinished());
    EXPECT_EQ(system->getParent(), scene_.get()); // auto-removal is off
    EXPECT_TRUE(drawScene().commands().empty());

    // The node never left its parent, so a reset is enough to start it again.
    system->resetSystem();
    harness_.step();
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ReinitialisingChangesColourKeepingNodeAndTextureRectangle) {
    const RefPtr<ParticleSystem> system = addSystem("fx_red_endless.plist");
    ASSERT_TRUE(system);
    // Uses a part of the picture so that a rectangle reset to the full texture would be noticed.
    system->setTextureWithRect(texture_.get(), Rect(2, 2, 4, 4));
    harness_.step(30);
    const std::optional<PropertyList> blue =
        PropertyList::parse(testing_fx::readTestData("fx_blue_endless.plist"));
    ASSERT_TRUE(blue);
    ASSERT_TRUE(system->initWithDictionary(*blue));
    // Particles of the old colour are discarded at once, so the next draw can expect pure blue.
    EXPECT_EQ(system->getParticleCount(), 0u);
    harness_.step(30);
    EXPECT_EQ(system->getParent(), scene_.get());
    EXPECT_EQ(system->getTexture(), texture_.get());
    EXPECT_EQ(system->getTextureRect(), Rect(2, 2, 4, 4));
    const DrawQueue queue = drawScene();
    ASSERT_EQ(queue.commands().size(), 1u);
    for (const Quad& quad : queue.quadsOf(queue.commands()[0])) {
        EXPECT_EQ(quad.tl.color, (Color4B{0, 0, 255, 255}));
        // The rectangle runs from 2 to 6 in a picture 8 wide: 2 / 8 = 0.25 and 6 / 8 = 0.75.
        EXPECT_FLOAT_EQ(quad.tl.texCoords.x, 0.25f);
        EXPECT_FLOAT_EQ(quad.br.texCoords.x, 0.75f);
    }
    // A dictionary without particles is refused and changes nothing.
    EXPECT_FALSE(system->initWithDictionary(PropertyList(PropertyList::Dictionary{})));
    EXPECT_EQ(system->getDefinition().startColor.b, 1.0f);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindAMovingEmitter) {
    const RefPtr<ParticleSystem> system = addSystem("fx_red_endless.plist", {100, 100});
    ASSERT_TRUE(system);
    const RefPtr<ParticleSystem> grouped = addSystem("fx_red_endless.plist", {100, 100});
    grouped->setPositionType(ParticlePositionType::Grouped);
    for (int i = 0; i < 30; ++i) {
        // Moves 10 per frame before the step, so births happen at the new place; 30 frames take
        // both systems from x = 100 to 400.
        system->setPosition(system->getPosition() + Vec2(10, 0));
        grouped->setPosition(system->getPosition());
        harness_.step();
    }
    float leftmostFree = 1e9f;
    float leftmostGrouped = 1e9f;
    for (const Particle& p : system->getEmitter().particles()) {
        // Free particles keep scene coordinates, so their positions are compared as they are.
        leftmostFree = std::min(leftmostFree, p.position().x);
    }
    for (const Particle& p : grouped->getEmitter().particles()) {
        // Grouped particles are stored relative to the node, so its x has to be added to compare
        // them with the free ones.
        leftmostGrouped = std::min(leftmostGrouped, p.position().x + grouped->getPositionX());
    }
    // Free particles trail back towards where the emitter was half a second ago;
    // grouped ones moved along with it.
    EXPECT_LT(leftmostFree, 250.0f);
    // Within 120 of the node's final x of 400, which particles left behind at the start could not
    // satisfy.
    EXPECT_GT(leftmostGrouped, 280.0f);
}

TEST_F(ParticleSystemTest, RelativeParticlesFollowTheParentNotTheNode) {
    const RefPtr<Node> holder = Node::create();
    scene_->addChild(holder);
    const RefPtr<ParticleSystem> system = ParticleSystem::create(dataPath("fx_red_endless.plist"));
    ASSERT_TRUE(system);
    system->setTextureWithRect(texture_.get(), Rect(0, 0, 8, 8));
    system->setPositionType(ParticlePositionType::Relative);
    holder->addChild(system);
    harness_.step(20);
    const DrawQueue before = drawScene();
    // No step is taken between the draws, so the same particles are drawn and the whole shift of
    // 1000 comes from the parent.
    holder->setPosition(1000, 0);
    const DrawQueue after = drawScene();
    ASSERT_EQ(before.quads().size(), after.quads().size());
    ASSERT_FALSE(after.quads().empty());
    EXPECT_NEAR(after.quads()[0].bl.position.x - before.quads()[0].bl.position.x, 1000, 1e-2f);
    // Moving the system itself leaves the particles already born where they are.
    system->setPosition(0, 500);
    EXPECT_EQ(drawScene().quads()[0].bl.position, after.quads()[0].bl.position);
}

TEST_F(ParticleSystemTest, ShrinkingTheNodeShrinksTheParticles) {
    const RefPtr<ParticleSystem> system = addSystem("fx_blue_endless.plist");
    ASSERT_TRUE(system);
    harness_.step(20);
    // Draws afresh on every call, so it sees the scale set just before while the particles
    // themselves stay as they were.
    auto widest = [this] {
        float widest = 0;
        const DrawQueue queue = drawScene();
        for (const Quad& quad : queue.quads()) {
            widest = std::max(widest, quad.br.position.x - quad.bl.position.x);
        }
        return widest;
    };
    const float full = widest();
    EXPECT_GT(full, 1.0f);
    system->setScale(0.5f);
    EXPECT_NEAR(widest(), full / 2, 1e-3f);
    // Zero scale has to collapse the quads to no width, not fall back to full size.
    system->setScale(0);
    EXPECT_FLOAT_EQ(widest(), 0);
}

TEST_F(ParticleSystemTest, OwnTextureIsUsedWhenNoFrameIsGiven) {
    const RefPtr<ParticleSystem> embedded = ParticleSystem::create(dataPath("fx_embedded.plist"));
    ASSERT_TRUE(embedded);
    scene_->addChild(embedded);
    // The red definition names a texture file that does not exist: it draws
    // nothing.
    const RefPtr<ParticleSystem> missing = ParticleSystem::create(dataPath("fx_red_endless.plist"));
    ASSERT_TRUE(missing);
    scene_->addChild(missing);
    harness_.step(10);
    const DrawQueue queue = drawScene();
    // Both systems are in the scene, so a single command shows that the one without a texture was
    // skipped.
    ASSERT_EQ(queue.commands().size(), 1u);
    ASSERT_TRUE(embedded->getTexture());
    EXPECT_EQ(queue.commands()[0].texture.get(), embedded->getTexture());
    EXPECT_EQ(embedded->getTexture()->pixelsWide(), 2);
    EXPECT_EQ(embedded->getTexture()->image().pixelAt(1, 1), (Color4B{255, 255, 0, 255}));
    EXPECT_EQ(missing->getTexture(), nullptr);
}

TEST_F(ParticleSystemTest, UnreadableDefinitionsCreateNothing) {
    EXPECT_FALSE(ParticleSystem::create(dataPath("no_such.plist")));
    // This file exists but is not a property list, so reading succeeds and parsing has to fail.
    EXPECT_FALSE(ParticleSystem::create(dataPath("fx_pop.ExportJson")));
    EXPECT_FALSE(ParticleSystem::createWithDictionary(PropertyList("not a dictionary")));
}

TEST_F(ParticleSystemTest, DetachedWithCleanupAndAddedBackItRunsAgain) {
    const RefPtr<ParticleSystem> system = addSystem("fx_red_endless.plist");
    ASSERT_TRUE(system);
    harness_.step(5);
    // The local reference keeps the system alive while it has no parent. Cleanup may end its
    // updates, so adding it back has to start them again for later steps to reach it.
    system->removeFromParent(true);
    system->resetSystem();
    scene_->addChild(system);
    harness_.step(5);
    EXPECT_GT(system->getParticleCount(), 0u);
}

} // namespace
} // namespace engine
