// The particle definitions and armatures, built by the engine and drawn with the atlases' frames.
#include "AssetCatalog.h"
#include "GameResources.h"
#include "engine/draw/NullRenderer.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/ArmatureDataStore.h"
#include "engine/testing/Harness.h"

namespace velmora::testing {
namespace {

using engine::SpriteFrameCache;

// Adds up the quads of each draw call in the renderer's last frame, so it must be read after a
// step and before the next one. Two calls of 3 and 5 quads give 8, and a frame without draw calls
// gives 0.
std::uint32_t quadsDrawn(const engine::NullRenderer& renderer) {
    std::uint32_t quads = 0;
    for (const engine::NullRenderer::DrawCall& call : renderer.lastFrameDrawCalls()) {
        quads += call.quadCount;
    }
    return quads;
}

// Loads the atlases before each test body and points the director at a renderer that only records,
// so a test can count what a node would have drawn without a window.
class GameEffectsTest : public GameResourcesTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it points the file access at the resources that the
        // atlas load then reads.
        GameResourcesTest::SetUp();
        // A fatal failure here keeps the test body from running, so no test goes looking for
        // frames that were not registered.
        ASSERT_TRUE(loadAtlases());
        harness_.director().setRenderer(&renderer_);
    }
    // A fresh scene holding only `node`, so that what is drawn is the node's alone.
    void show(const engine::RefPtr<engine::Node>& node) {
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        node->setPosition(360, 640);
        scene->addChild(node);
        harness_.runScene(scene);
    }

    engine::testing::Harness harness_;
    engine::NullRenderer renderer_;
};

// The definitions name their picture by its atlas frame, which the game puts on the emitter.
TEST_F(GameEffectsTest, EveryParticleDefinitionEmitsVisibleParticles) {
    for (const std::string& file : particleFiles()) {
        SCOPED_TRACE(file);
        engine::RefPtr<engine::ParticleSystem> system = engine::ParticleSystem::create("Particles/" + file);
        ASSERT_TRUE(system);
        engine::SpriteFrame* frame =
            SpriteFrameCache::getInstance().getSpriteFrameByName(system->getDefinition().textureFileName);
        // A fatal check inside the loop ends the whole test, not just this file's turn. The name
        // is printed because a missing frame usually means that the definition and the atlases
        // disagree.
        ASSERT_NE(frame, nullptr) << system->getDefinition().textureFileName;
        system->setSpriteFrame(frame);
        show(system);
        // Emission needs time to pass: the count and the quads are read only after a tenth of a
        // second has been stepped.
        harness_.stepSeconds(0.1f);
        EXPECT_GT(system->getParticleCount(), 0u);
        EXPECT_GT(quadsDrawn(renderer_), 0u);
    }
}

TEST_F(GameEffectsTest, EveryArmatureBoneShowsAnAtlasFrame) {
    for (const std::string& name : animationNames()) {
        // The file is registered by path but looked up by name afterwards, so the data inside must
        // carry the same name as the file.
        ASSERT_TRUE(
            engine::ArmatureDataStore::getInstance().addArmatureFile("Animations/" + name + ".ExportJson"))
            << name;
        const std::shared_ptr<const engine::ArmatureData> data =
            engine::ArmatureDataStore::getInstance().getArmatureData(name);
        ASSERT_TRUE(data) << name;
        for (const engine::BoneData& bone : data->bones) {
            // A bone may name no frame at all; it has nothing to look up and is passed over.
            if (!bone.frame.empty()) {
                EXPECT_NE(SpriteFrameCache::getInstance().getSpriteFrameByName(bone.frame), nullptr)
                    << name << " / " << bone.name << ": " << bone.frame;
            }
        }
    }
}

// One armature's script: the movements to play in turn and the exact list of events they must
// produce.
struct Playback {
    std::string armature;
    std::vector<std::string> movements; // each started when the one before completes
    // Written as the callbacks below build them: "start", "complete" or "loop" and the movement,
    // or "frame", the event's name and the movement.
    std::vector<std::string> expectedEvents;
};

// The movements the game plays, and what it waits for: one-shots complete (their owners remove them
// then), the game-over trophy pops the form's content in on "tanchu" and idles in a loop.
TEST_F(GameEffectsTest, ArmaturesPlayTheGamesMovementsAndDraw) {
    const std::vector<Playback> playbacks{
        {"newbest_game", {"Animation1"}, {"start Animation1", "complete Animation1"}},
        {"boom", {"Animation1"}, {"start Animation1", "complete Animation1"}},
        {"newbest_jiesuan",
         {"Animation1", "Animation2"},
         {"start Animation1", "frame tanchu Animation1", "complete Animation1", "start Animation2",
          "loop Animation2"}},
        {"ani_jiesuan_block", {"Animation1"}, {"start Animation1", "loop Animation1"}},
    };
    // 600 steps, ten seconds at 60 a second. It only bounds a run whose events never arrive; a
    // good run leaves the loop as soon as it has enough of them.
    constexpr int kFrameLimit = 60 * 10;
    for (const Playback& playback : playbacks) {
        SCOPED_TRACE(playback.armature);
        ASSERT_TRUE(engine::ArmatureDataStore::getInstance().addArmatureFile(
            "Animations/" + playback.armature + ".ExportJson"));
        engine::RefPtr<engine::Armature> armature = engine::Armature::create(playback.armature);
        ASSERT_TRUE(armature);
        std::vector<std::string> events;
        // Index of the movement now playing. Like the event list it is captured by reference and
        // belongs to this round of the loop, so each armature starts again from its first
        // movement.
        std::size_t playing = 0;
        // Both callbacks are set before the first play call, so that the opening "start" event
        // cannot be missed.
        armature->setMovementEventCallback(
            [&](engine::Armature* self, engine::MovementEventType type, const std::string& movement) {
                using Type = engine::MovementEventType;
                // Whatever is neither a start nor a completion is written down as a loop.
                events.push_back((type == Type::Start      ? "start "
                                  : type == Type::Complete ? "complete "
                                                           : "loop ") +
                                 movement);
                // The index moves on before it is compared. With two movements the first
                // completion makes it 1, which is below 2, and starts the second; with one
                // movement 1 is not below 1 and nothing follows. A loop event never advances it.
                if (type == Type::Complete && ++playing < playback.movements.size()) {
                    EXPECT_TRUE(self->play(playback.movements[playing]));
                }
            });
        armature->setFrameEventCallback([&](engine::Armature*, const std::string& event,
                                            const std::string& movement,
                                            int) { events.push_back("frame " + event + " " + movement); });
        ASSERT_TRUE(armature->play(playback.movements.front()));
        show(armature);
        std::uint32_t mostQuads = 0;
        // Stops at the expected number of events, because a looping movement would go on adding
        // "loop" entries and spoil the comparison.
        for (int frame = 0; frame < kFrameLimit && events.size() < playback.expectedEvents.size(); ++frame) {
            harness_.step();
            // The highest count is kept rather than the last, since a single frame, such as one at
            // the very start or end of a movement, may draw nothing.
            mostQuads = std::max(mostQuads, quadsDrawn(renderer_));
        }
        EXPECT_EQ(events, playback.expectedEvents);
        EXPECT_GT(mostQuads, 0u) << "nothing of the armature was drawn";
    }
}

} // namespace
} // namespace velmora::testing
