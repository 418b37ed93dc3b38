/*
 * Plays an armature built from a data file in a stepped scene and checks when its events arrive,
 * what its bones draw and how it copes with callbacks that alter it. The fixture fills the shared
 * data store and sprite frame cache before a test body runs and empties both afterwards, so
 * armatures can only be created inside a test. Events go from a harness step through the
 * armature's movement and frame callbacks into log_, where the timing checks read them as text.
 * Tests call play() before stepping, so harness step n lands on movement frame n.
 */
#include "engine/skeletal/Armature.h"

#include "FxScene.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/skeletal/ArmatureDataStore.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing_fx::dataPath;

class ArmatureTest : public testing_fx::FxSceneTest {
protected:
    ArmatureTest() {
        ArmatureDataStore::getInstance().addArmatureFile(dataPath("fx_pop.ExportJson"));
        SpriteFrameCache& frames = SpriteFrameCache::getInstance();
        // texture_ is already set here, because default member initialisers run before the
        // constructor body.
        frames.addSpriteFrame(SpriteFrame::create(texture_, Rect(0, 0, 4, 4)), "fx_glow.png");
        frames.addSpriteFrame(SpriteFrame::create(texture_, Rect(4, 4, 4, 4)), "fx_cup.png");
    }
    ~ArmatureTest() override {
        // Both stores are shared by the whole process, so leaving them filled would carry this
        // test's data and frames into the next one.
        ArmatureDataStore::destroyInstance();
        SpriteFrameCache::destroyInstance();
    }

    // Creates the armature, logs its events with the frame they came in, and adds
    // it to the scene.
    RefPtr<Armature> addArmature() {
        // Null goes back to the caller when the data did not load, so tests assert the result
        // before using it.
        RefPtr<Armature> armature = Armature::create("fx_pop");
        if (!armature) {
            return nullptr;
        }
        // A callback runs before the current step is counted, hence the + 1 below: with first = 0,
        // the tenth step still reads a count of 9 and logs 10.
        const std::uint64_t first = harness_.frameCount();
        armature->setMovementEventCallback(
            [this, first](Armature*, MovementEventType type, const std::string& name) {
                // The enum value indexes this table, so its order has to match MovementEventType:
                // start, complete, loop.
                const char* kinds[] = {"start ", "complete ", "loop "};
                log_.push_back(std::to_string(harness_.frameCount() + 1 - first) + " " +
                               kinds[static_cast<int>(type)] + name);
            });
        armature->setFrameEventCallback(
            [this, first](Armature*, const std::string& event, const std::string&, int frame) {
                log_.push_back(std::to_string(harness_.frameCount() + 1 - first) + " " + event + "@" +
                               std::to_string(frame));
            });
        scene_->addChild(armature);
        return armature;
    }

    RefPtr<Texture2D> texture_ = whiteTexture();
    std::vector<std::string> log_;
};

TEST_F(ArmatureTest, UnknownArmatureIsNotCreated) {
    EXPECT_FALSE(Armature::create("boom"));
    EXPECT_FALSE(Armature::create(""));
}

TEST_F(ArmatureTest, PlayOnceReportsItsFrameEventAtItsFrameThenComplete) {
    const RefPtr<Armature> armature = addArmature();
    ASSERT_TRUE(armature);
    EXPECT_EQ(armature->getName(), "fx_pop");
    ASSERT_TRUE(armature->play("Animation1"));
    // Runs 60 steps past the completion at 90, so a repeated or late event would show up as an
    // extra entry.
    harness_.step(150);
    const std::vector<std::string> expected = {"1 start Animation1", "10 early@10", "30 tanchu@30",
                                               "90 complete Animation1"};
    EXPECT_EQ(log_, expected);
    EXPECT_TRUE(armature->getAnimation().isComplete());
}

TEST_F(ArmatureTest, LoopingMovementReportsLoopCompletes) {
    const RefPtr<Armature> armature = addArmature();
    ASSERT_TRUE(armature);
    armature->play("Animation2");
    // The movement wraps every 30 frames: 95 steps take in the wraps at 30, 60 and 90 and stop
    // short of 120.
    harness_.step(95);
    int loops = 0;
    for (const std::string& line : log_) {
        // The comparison counts as 0 or 1, so a matching line adds one.
        loops += line.find("loop Animation2") != std::string::npos;
        EXPECT_EQ(line.find("complete"), std::string::npos) << line;
    }
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(log_[2], "30 loop Animation2");
}

TEST_F(ArmatureTest, RemovingItselfInsideItsOwnCallbackIsSafe) {
    struct Case {
        const char* movement;
        const char* trigger;
        bool cleanup;
    };
    // At a wrap "loop" is followed by "turn" in the same step: removal must hold that one back.
    const Case cases[] = {{"Animation1", "complete", true},
                          {"Animation1", "complete", false},
                          {"Animation1", "early", true},
                          {"Animation2", "loop", true}};
    for (const Case& c : cases) {
        RefPtr<Armature> armature = Armature::create("fx_pop");
        ASSERT_TRUE(armature);
        std::vector<std::string> seen;
        const std::string trigger = c.trigger;
        const bool cleanup = c.cleanup;
        // Both callbacks hold a copy of this lambda, but the copies share one list through the
        // reference to seen, which therefore keeps the true order across movement and frame
        // events.
        auto removeOn = [&seen, trigger, cleanup](Armature* self, const std::string& what, bool movement) {
            seen.push_back(what);
            if (what == trigger) {
                // A callback replacing itself while it runs is part of what may happen here.
                if (movement) {
                    self->setMovementEventCallback(nullptr);
                } else {
                    self->setFrameEventCallback(nullptr);
                }
                // By now the slot holding the running callback has been cleared, yet cleanup is
                // still read from that callback's captures. The armature has to keep the callable
                // alive until it returns, and itself too, since this call drops the scene's
                // reference.
                self->removeFromParent(cleanup);
            }
        };
        armature->setMovementEventCallback(
            [removeOn](Armature* self, MovementEventType type, const std::string&) {
                const char* kinds[] = {"start", "complete", "loop"};
                removeOn(self, kinds[static_cast<int>(type)], true);
            });
        armature->setFrameEventCallback([removeOn](Armature* self, const std::string& name,
                                                   const std::string&, int) { removeOn(self, name, false); });
        armature->play(c.movement);
        scene_->addChild(armature);
        armature = nullptr; // the scene holds the only reference now
        // The latest trigger comes at step 90, so 120 steps leave time for a removed armature to
        // give itself away. After "early" at 10, for instance, "tanchu" at 30 must not follow.
        harness_.step(120);
        EXPECT_EQ(seen.back(), trigger) << c.movement;
        EXPECT_EQ(scene_->getChildrenCount(), 0u);
    }
}

TEST_F(ArmatureTest, CompleteCallbackCanPlayTheNextMovement) {
    const RefPtr<Armature> armature = addArmature();
    ASSERT_TRUE(armature);
    // Replaces only the movement callback from addArmature(). The frame callback stays and writes
    // to the same log, which is why just the frame events in the expected list carry step numbers.
    armature->setMovementEventCallback(
        [this](Armature* self, MovementEventType type, const std::string& name) {
            log_.push_back(name + (type == MovementEventType::Complete ? " done" : ""));
            if (type == MovementEventType::Complete && name == "Animation1") {
                self->play("Animation2");
            }
        });
    armature->play("Animation1");
    // One step beyond the completion at 90, so the list ends with the start of the movement played
    // from inside the callback.
    harness_.step(91);
    const std::vector<std::string> expected = {"Animation1", "10 early@10", "30 tanchu@30", "Animation1 done",
                                               "Animation2"};
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(armature->getAnimation().currentMovement()->name, "Animation2");
}

TEST_F(ArmatureTest, BonesDrawTheirFramesWithBoneOpacityAndBlend) {
    const RefPtr<Armature> armature = addArmature();
    ASSERT_TRUE(armature);
    armature->setPosition(100, 200);
    armature->setOpacity(128);
    armature->play("Animation1");
    harness_.step(30); // the cup has grown to full size and rests at (0, 40) +
                       // (0, 10) of rise
    const DrawQueue queue = drawScene();
    // The ghost bone's frame is in no atlas: only the glow and the cup draw.
    ASSERT_EQ(queue.quads().size(), 2u);
    // The two quads need different blends, so they cannot share a command.
    ASSERT_EQ(queue.commands().size(), 2u);
    EXPECT_EQ(queue.commands()[0].blend, BlendFunc::additive());
    EXPECT_EQ(queue.commands()[1].blend, BlendFunc::normal());
    // Bone and node opacity multiply: 200 * 128 / 255 is 100.4, and adding 0.5 before the cast
    // rounds it to 100.
    EXPECT_EQ(queue.quads()[0].bl.color.a, static_cast<std::uint8_t>(200 * 128 / 255.0f + 0.5f));
    // The cup is a quarter of the way through its fade from frame 20 to 60.
    EXPECT_EQ(queue.quads()[1].bl.color.a, 96);

    // Bone transforms compose with the node's: the cup's centre, turned with the
    // root bone.
    const AffineTransform cup = armature->boneToNodeTransform("cup");
    const Vec2 centre = cup.apply({0, 0});
    const Quad& quad = queue.quads()[1];
    // Opposite corners average to the centre even when the quad is turned.
    const Vec2 drawnCentre = (quad.bl.position + quad.tr.position) / 2;
    EXPECT_NEAR(drawnCentre.x, 100 + centre.x, 1e-3f);
    EXPECT_NEAR(drawnCentre.y, 200 + centre.y, 1e-3f);
    // Turning about the root keeps the distance, 40 + 10 = 50, and moves x from 0 to 50 * sin 30 =
    // 25.
    EXPECT_NEAR(centre.length(), 50.0f, 1e-2f);
    EXPECT_GT(centre.x, 0); // the root turned clockwise by 30 degrees
}

TEST_F(ArmatureTest, RemovingTheFileLeavesPlayingArmaturesAlone) {
    const RefPtr<Armature> armature = addArmature();
    ASSERT_TRUE(armature);
    armature->play("Animation1");
    ArmatureDataStore::getInstance().removeArmatureFile(dataPath("fx_pop.ExportJson"));
    // The name can no longer be looked up, but the armature created earlier still has what it
    // needs to play to the end.
    EXPECT_FALSE(Armature::create("fx_pop"));
    harness_.step(95);
    EXPECT_EQ(log_.back(), "90 complete Animation1");
    EXPECT_FALSE(armature->play("Nope"));
}

} // namespace
} // namespace engine
