/*
 * Plays the effects of a game board and checks what they leave in the scene: the floating score
 * and praise word, the coloured clear bursts, the record and bomb animations and the flight of a
 * collected star. The fixture hangs the effect node under a layer placed as in a mode scene, so
 * that board positions and world positions differ. A test calls one play method, steps the harness
 * to a known moment and then looks at the children, their positions and the recorded sounds. The
 * floating nodes are built once and restarted, while the other effects add a child that goes away
 * when it has finished. The last class builds the node with its files out of reach.
 */
#include "effects/EffectNode.h"

#include "GameFixture.h"
#include "core/MessageType.h"
#include "effects/ClearParticlePool.h"
#include "engine/draw/BitmapFont.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/particles/ParticleDefinitionCache.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeletal/ArmatureDataStore.h"
#include "modes/GameBomb.h"
#include "modes/GameStar.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Where a mode scene puts its board, and so its effect node, on a 720 × 1280 screen.
constexpr engine::Vec2 kLayerPosition{360, 640};
// 0.04 * 1280 = 51.2 above the layer's origin. A board x of 0 lands at world x 360, the middle of
// the screen.
constexpr engine::Vec2 kBoardPosition{0, 0.04f * 1280};

// Adds the effect node to the running scene of the base fixture. The reference held here goes
// before the base destructor empties the scene, so the scene is then the last owner.
class EffectNodeTest : public testing_effects::GameSceneTest {
protected:
    EffectNodeTest() {
        gameLayer_->setPosition(kLayerPosition);
        scene_->addChild(gameLayer_);
        effect_ = EffectNode::create();
        effect_->setPosition(kBoardPosition);
        gameLayer_->addChild(effect_);
    }

    // Gathers the direct children that are of type T or derive from it. The pointers own nothing
    // and hold good only as long as something else keeps the child.
    template <typename T>
    std::vector<T*> childrenOfType() const {
        std::vector<T*> found;
        for (const auto& child : effect_->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // Null when there is no such child or when it isn't an armature, so the same call serves to
    // check that an animation has come and that it has gone.
    engine::Armature* armatureNamed(const std::string& name) const {
        return dynamic_cast<engine::Armature*>(effect_->getChildByName(name));
    }
    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    // The second value, 5n(n + 1), is the score the label shows: 10 for one line, 30 for two, 60
    // for three, 100 for four. The first is 4 more, so a label that used the wrong field would
    // read "+14" instead of "+10".
    static ClearLineData lines(int count, engine::Vec2 position = {41, -123}) {
        return {5 * count * (count + 1) + 4, 5 * count * (count + 1), count, position};
    }
    // The world x of the left and right edges of a floating node at full size.
    static std::pair<float, float> worldEdges(const engine::Node& node) {
        // A position is in the parent's space, so the parent converts it. The content size leaves
        // out the node's own scale, which makes this work while the node is still at scale 0, and
        // the anchor at 0.5 puts the position halfway between the edges.
        const float x = node.getParent()->convertToWorldSpace(node.getPosition()).x;
        const float half = node.getContentSize().width / 2;
        return {x - half, x + half};
    }

    engine::RefPtr<engine::Node> gameLayer_ = engine::Node::create();
    // A second owner beside the layer: the node is destroyed only when both have let go.
    engine::RefPtr<EffectNode> effect_;
};

TEST_F(EffectNodeTest, BuildsHiddenFloatingNodesAndHoldsTheAnimationFilesWhileItLives) {
    engine::Label* label = effect_->getScoreLabel();
    engine::Sprite* praise = effect_->getPraiseSprite();
    ASSERT_TRUE(label);
    ASSERT_TRUE(praise);
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(label->getBMFontFilePath(), "Fonts/clear_add_score1.fnt");
    EXPECT_EQ(praise->getSpriteFrame(), frame("game_text_good.png"));
    for (engine::Node* node : {static_cast<engine::Node*>(label), static_cast<engine::Node*>(praise)}) {
        EXPECT_EQ(node->getLocalZOrder(), EffectNode::kFloatingZOrder);
        // Anchored at the middle of the lower edge, the node grows upwards from its position when
        // it pops in. Scale 0 is what hides it until then.
        EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 0));
        EXPECT_EQ(node->getScale(), 0);
    }
    auto& store = engine::ArmatureDataStore::getInstance();
    EXPECT_TRUE(store.isArmatureFileAdded(EffectNode::kNewBestFile));
    EXPECT_TRUE(store.isArmatureFileAdded(EffectNode::kBoomFile));
    // Both references have to go, the layer's here and the fixture's on the next line, before the
    // destructor can release the animation files. The label and the praise sprite go with the
    // node, so their pointers must not be used below.
    effect_->removeFromParent();
    effect_.reset();
    EXPECT_FALSE(store.isArmatureFileAdded(EffectNode::kNewBestFile));
    EXPECT_FALSE(store.isArmatureFileAdded(EffectNode::kBoomFile));
}

// The look expected for one line count. The null fields stand for effects that must stay away, and
// the test takes another path for them.
struct FloatingCase {
    int lineCount;
    const char* font;
    const char* praiseFrame; // null: no praise word
    const char* sound;       // null: silent
};

// Takes the whole effect fixture along and adds the table row as a parameter.
class FloatingLookTest : public EffectNodeTest, public ::testing::WithParamInterface<FloatingCase> {};

TEST_P(FloatingLookTest, FontPraiseSoundAndDelayFollowTheLineCount) {
    const FloatingCase& c = GetParam();
    const ClearLineData data = lines(c.lineCount);
    effect_->playFloatingEffect(&data);
    engine::Label& label = *effect_->getScoreLabel();
    engine::Sprite& praise = *effect_->getPraiseSprite();
    EXPECT_EQ(label.getString(), "+" + std::to_string(data.lineScore));
    EXPECT_EQ(label.getBMFontFilePath(), c.font);
    EXPECT_EQ(label.getPosition(), data.position);
    // The praise word stands 54 above the score, so the two don't start on the same spot.
    EXPECT_EQ(praise.getPosition(), data.position + engine::Vec2(0, 54));
    // Compares the whole record, so a second sound or an unexpected one fails as well as a missing
    // one.
    EXPECT_EQ(audio_.played(), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});

    harness_.step();
    if (c.praiseFrame) {
        EXPECT_EQ(praise.getSpriteFrame(), frame(c.praiseFrame));
        EXPECT_GT(praise.getScale(), 0);
        // The score waits 0.3 s (18 frames) for the praise word, then pops in.
        harness_.step(17);
        EXPECT_EQ(label.getScale(), 0);
        // The 18 frames so far (1 + 17) use up the wait with the scale still at 0; the 19th is the
        // first that shows the score.
        harness_.step();
        EXPECT_GT(label.getScale(), 0);
    } else {
        EXPECT_GT(label.getScale(), 0);
        // 200 frames are about 3.3 s, longer than the 1.7 s a praise word takes, so one that came
        // late would have had its time. Without a praise word the score doesn't wait and is
        // visible after the first frame.
        harness_.step(200);
        EXPECT_EQ(praise.getScale(), 0);
    }
}

// Counts 4 and 6 expect the same look: the tier that starts at four lines also holds above it.
INSTANTIATE_TEST_SUITE_P(
    LineCounts, FloatingLookTest,
    ::testing::Values(
        FloatingCase{1, "Fonts/clear_add_score1.fnt", nullptr, nullptr},
        FloatingCase{2, "Fonts/clear_add_score1.fnt", "game_text_good.png", "Audio/good.ogg"},
        FloatingCase{3, "Fonts/clear_add_score2.fnt", "game_text_great.png", "Audio/great.ogg"},
        FloatingCase{4, "Fonts/clear_add_score3.fnt", "game_text_amazing.png", "Audio/amazing.ogg"},
        FloatingCase{6, "Fonts/clear_add_score3.fnt", "game_text_amazing.png", "Audio/amazing.ogg"}));

TEST_F(EffectNodeTest, FloatingNodesPopRiseAndFadeOut) {
    const ClearLineData data = lines(2);
    effect_->playFloatingEffect(&data);
    engine::Sprite& praise = *effect_->getPraiseSprite();
    engine::Label& label = *effect_->getScoreLabel();
    // Praise: 0.5 s pop, 0.4 s rise by 20, 0.8 s rise by 40 while fading.
    harness_.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(praise.getScale(), 1);
    // The pop changes the scale and leaves the position alone; the rise begins after it.
    EXPECT_EQ(praise.getPosition(), data.position + engine::Vec2(0, 54));
    harness_.stepSeconds(0.4f);
    EXPECT_NEAR(praise.getPositionY(), data.position.y + 54 + 20, 1e-3f);
    EXPECT_EQ(praise.getOpacity(), 255);
    harness_.stepSeconds(0.8f);
    // 20 from the first rise and 40 from the second make 60 above the starting point.
    EXPECT_NEAR(praise.getPositionY(), data.position.y + 54 + 60, 1e-3f);
    EXPECT_EQ(praise.getOpacity(), 0);
    // The score started 0.3 s after the praise word, so at 1.7 s it is still fading. The 0.3 s
    // stepped below bring it to its end at 2.0 s.
    EXPECT_GT(label.getOpacity(), 0);
    harness_.stepSeconds(0.3f);
    EXPECT_NEAR(label.getPositionY(), data.position.y + 60, 1e-3f);
    EXPECT_EQ(label.getOpacity(), 0);
    EXPECT_EQ(label.getNumberOfRunningActions(), 0u);
}

TEST_F(EffectNodeTest, ASecondClearRestartsTheFloatingNodesWithoutAddingAny) {
    const std::size_t children = effect_->getChildrenCount();
    const ClearLineData first = lines(3);
    effect_->playFloatingEffect(&first);
    // One second in, the praise word is in its fading rise, which lasts from 0.9 s to 1.7 s. The
    // restart therefore meets a node that is moved, partly transparent and still running actions.
    harness_.stepSeconds(1.0f);
    // One line has no praise word, so the old one has to be stopped and hidden, not just replaced
    // by a new run.
    const ClearLineData second = lines(1, {-100, 200});
    effect_->playFloatingEffect(&second);
    engine::Label& label = *effect_->getScoreLabel();
    engine::Sprite& praise = *effect_->getPraiseSprite();
    // Checked before a frame has passed: the reset must happen in the call itself. An opacity left
    // over from the broken-off fade would make the next praise word too faint.
    EXPECT_EQ(label.getScale(), 0);
    EXPECT_EQ(praise.getScale(), 0);
    EXPECT_EQ(praise.getNumberOfRunningActions(), 0u);
    EXPECT_EQ(praise.getOpacity(), 255);
    EXPECT_EQ(label.getString(), "+10");
    EXPECT_EQ(label.getBMFontFilePath(), "Fonts/clear_add_score1.fnt");
    EXPECT_EQ(effect_->getChildrenCount(), children);
    harness_.stepSeconds(2.0f);
    // 200 + 60 = 260 for the score. The praise word is placed too, at 200 + 54 = 254, though it
    // isn't shown.
    EXPECT_NEAR(label.getPositionY(), 260, 1e-3f);
    EXPECT_EQ(praise.getPosition(), engine::Vec2(-100, 254));
}

TEST_F(EffectNodeTest, FloatingNodesAreKeptInsideTheVisibleWidth) {
    struct Case {
        float boardX;
        const char* where;
    };
    // A board x of 355 is world x 360 + 355 = 715, just 5 from the right edge, and -355 is world x
    // 5. A centred text wider than 10 would stick out and has to be pushed in until its edge
    // touches 0 or 720.
    for (const Case& c : {Case{-355, "left"}, Case{355, "right"}, Case{0, "middle"}}) {
        const ClearLineData data = lines(4, {c.boardX, 0});
        effect_->playFloatingEffect(&data);
        for (engine::Node* node : {static_cast<engine::Node*>(effect_->getScoreLabel()),
                                   static_cast<engine::Node*>(effect_->getPraiseSprite())}) {
            const auto [left, right] = worldEdges(*node);
            // A text as wide as the screen couldn't be kept inside, and the edge checks below
            // would mean nothing.
            ASSERT_LT(right - left, 720) << c.where;
            if (c.boardX < 0) {
                EXPECT_NEAR(left, 0, 1e-3f) << c.where;
            } else if (c.boardX > 0) {
                EXPECT_NEAR(right, 720, 1e-3f) << c.where;
            } else {
                // A text that fits where it stands must not be moved.
                EXPECT_NEAR(node->getPositionX(), 0, 1e-3f) << c.where;
            }
        }
    }
}

TEST_F(EffectNodeTest, SilentWhenTheSoundIsSwitchedOff) {
    setSoundOn(false);
    const ClearLineData data = lines(3);
    effect_->playFloatingEffect(&data);
    effect_->playNewRecordAni();
    effect_->playBombEffect({0, 0});
    EXPECT_TRUE(audio_.played().empty());
    // Switching the sound off must not take the animations with it.
    EXPECT_TRUE(armatureNamed("newbest_game"));
    EXPECT_TRUE(armatureNamed("boom"));
}

TEST_F(EffectNodeTest, ClearBurstPlaysInTheBlocksColourAndGoesBackToThePool) {
    ClearParticlePool::getInstance()->initPool(2);
    const ClearBlockData data{4, {-287, 205}};
    effect_->playClearEffect(&data);
    const std::vector<ClearParticleNode*> bursts = childrenOfType<ClearParticleNode>();
    ASSERT_EQ(bursts.size(), 1u);
    ClearParticleNode& burst = *bursts[0];
    EXPECT_EQ(burst.getLocalZOrder(), EffectNode::kClearZOrder);
    EXPECT_EQ(burst.getPosition(), data.position);
    // The real resources are in use here, so the colour of the definition, not a made-up particle
    // count, tells which type the glow was set to.
    EXPECT_EQ(burst.getGlowEmitter()->getDefinition().startColor,
              ClearParticlePool::getInstance()->getGlowDef(4)->startColor);
    EXPECT_EQ(burst.getDownEmitter()->getSpriteFrame(), frame("particle_down_4.png"));
    // One of the two prepared bursts was taken, so the effect used the pool and built none.
    EXPECT_EQ(ClearParticlePool::getInstance()->getFreeNodes().size(), 1u);
    harness_.step(5);
    EXPECT_GT(burst.getGlowEmitter()->getParticleCount(), 0u);
    harness_.step(84);
    // 89 frames have passed and the burst is still a child; the next frame ends its life. The
    // reference to it stays valid after that, as the pool then owns it.
    EXPECT_EQ(childrenOfType<ClearParticleNode>().size(), 1u);
    harness_.step();
    EXPECT_TRUE(childrenOfType<ClearParticleNode>().empty());
    EXPECT_EQ(ClearParticlePool::getInstance()->getFreeNodes().size(), 2u);
}

TEST_F(EffectNodeTest, BlockTypesWithoutColourAndMissingDataShowNothing) {
    ClearParticlePool::getInstance()->initPool(1);
    const std::size_t children = effect_->getChildrenCount();
    for (int type : {0, 8}) {
        const ClearBlockData data{type, {0, 0}};
        effect_->playClearEffect(&data);
    }
    effect_->playClearEffect(nullptr);
    effect_->playFloatingEffect(nullptr);
    EXPECT_EQ(effect_->getChildrenCount(), children);
    // The pool is checked as well as the children: a burst taken out for a type without colour
    // would show nothing and still be lost.
    EXPECT_EQ(ClearParticlePool::getInstance()->getFreeNodes().size(), 1u);
}

TEST_F(EffectNodeTest, NewRecordAnimationPlaysAboveTheBoardAndRemovesItself) {
    effect_->playNewRecordAni();
    EXPECT_EQ(audio_.played(), std::vector<std::string>{"Audio/newRecord.ogg"});
    engine::Armature* record = armatureNamed("newbest_game");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->getPosition(), engine::Vec2(0, 250));
    EXPECT_EQ(record->getLocalZOrder(), EffectNode::kRecordZOrder);
    // Fatal on failure because the next line reads through the pointer.
    ASSERT_TRUE(record->getAnimation().currentMovement());
    EXPECT_EQ(record->getAnimation().currentMovement()->name, "Animation1");
    // Still there at 1.5 s and gone by 2.0 s, so the removal follows the end of the movement and
    // isn't done at once.
    harness_.stepSeconds(1.5f);
    EXPECT_TRUE(armatureNamed("newbest_game"));
    harness_.stepSeconds(0.5f);
    EXPECT_FALSE(armatureNamed("newbest_game"));
}

TEST_F(EffectNodeTest, BombExplosionPlaysAtThePointAndRemovesItself) {
    effect_->playBombEffect({123, -45});
    EXPECT_EQ(audio_.played(), std::vector<std::string>{"Audio/bomb.ogg"});
    engine::Armature* boom = armatureNamed("boom");
    ASSERT_TRUE(boom);
    EXPECT_EQ(boom->getPosition(), engine::Vec2(123, -45));
    EXPECT_EQ(boom->getLocalZOrder(), EffectNode::kFlyZOrder);
    // The same bracket for the shorter explosion: present at 0.5 s, removed by 1.0 s.
    harness_.stepSeconds(0.5f);
    EXPECT_TRUE(armatureNamed("boom"));
    harness_.stepSeconds(0.5f);
    EXPECT_FALSE(armatureNamed("boom"));
}

// Calls the static callback directly, so event types that a normal run wouldn't bring in this
// order can be tried without stepping a frame.
TEST_F(EffectNodeTest, MovementCallbackRemovesOnlyItsOwnFinishedAnimations) {
    auto& store = engine::ArmatureDataStore::getInstance();
    ASSERT_TRUE(store.addArmatureFile("Animations/newbest_jiesuan.ExportJson"));
    const engine::RefPtr<engine::Armature> other = engine::Armature::create("newbest_jiesuan");
    // Held by the test so that the parent can still be read after the callback has taken the
    // armature out of the scene.
    const engine::RefPtr<engine::Armature> boom = engine::Armature::create("boom");
    ASSERT_TRUE(other && boom);
    effect_->addChild(other);
    effect_->addChild(boom);
    // Finishing isn't enough: an armature that doesn't belong to these effects stays. For boom, a
    // start or the end of a loop must not remove it either; Complete alone does.
    EffectNode::movementCallback(other.get(), engine::MovementEventType::Complete, "Animation1");
    EffectNode::movementCallback(boom.get(), engine::MovementEventType::Start, "Animation1");
    EffectNode::movementCallback(boom.get(), engine::MovementEventType::LoopComplete, "Animation1");
    EXPECT_EQ(other->getParent(), effect_.get());
    EXPECT_EQ(boom->getParent(), effect_.get());
    EffectNode::movementCallback(boom.get(), engine::MovementEventType::Complete, "Animation1");
    EXPECT_EQ(boom->getParent(), nullptr);
    store.removeArmatureFile("Animations/newbest_jiesuan.ExportJson");
}

TEST_F(EffectNodeTest, CollectedStarChangesParentWhereItStandsAndFliesToTheTarget) {
    // A star on a block that is going away: the block's holder is its only owner.
    engine::RefPtr<engine::Node> holder = engine::Node::create();
    holder->setPosition(-287, 205);
    effect_->addChild(holder);
    engine::RefPtr<GameStar> created = GameStar::create();
    ASSERT_TRUE(created);
    GameStar* star = created.get();
    star->setPosition(-287, 205);
    holder->addChild(created);
    // Leaves the holder as the one owner. A reference kept here would hide a star that is
    // destroyed while it changes parents.
    created.reset();
    // Has to exist before the star arrives, or the message would go unrecorded.
    test::MessageRecorder messages;

    const engine::Vec2 target{250, 760};
    effect_->collectStar(star, target);
    // The holder goes right after the call, as a cleared block would. The star must belong to the
    // effect node by now, otherwise the raw pointer would dangle.
    holder->removeFromParent();
    holder.reset();
    ASSERT_EQ(star->getParent(), effect_.get());
    EXPECT_EQ(star->getLocalZOrder(), EffectNode::kFlyZOrder);
    // The star's position keeps its numbers under the new parent. Adding the holder's own offset
    // would have given (-574, 410).
    EXPECT_EQ(star->getPosition(), engine::Vec2(-287, 205));
    EXPECT_TRUE(star->getParticleNode()->isVisible());

    // Takes the time from the same function as the flight, so the check lands on the arrival
    // whatever the distance. The message comes then, while the star is still a child.
    harness_.stepSeconds(GameStar::flightDuration({-287, 205}, target));
    EXPECT_EQ(messages.count(MSG_STAR_COLLECTED), 1);
    EXPECT_NEAR(star->getPositionX(), target.x, 1e-2f);
    EXPECT_NEAR(star->getPositionY(), target.y, 1e-2f);
    const std::size_t withStar = effect_->getChildrenCount();
    // The star stays a little after arriving and is removed within 0.6 s. The message count shows
    // that the removal doesn't report it a second time.
    harness_.stepSeconds(0.6f);
    EXPECT_EQ(effect_->getChildrenCount(), withStar - 1);
    EXPECT_EQ(messages.count(MSG_STAR_COLLECTED), 1);
}

TEST_F(EffectNodeTest, NoStarNoFlight) {
    const std::size_t children = effect_->getChildrenCount();
    effect_->collectStar(nullptr, {0, 0});
    EXPECT_EQ(effect_->getChildrenCount(), children);
}

// Built while the assets are there; played after they are gone, as if no file could be read during
// play: every size of floating score and the items' particles still come.
TEST_F(EffectNodeTest, BuildingTheLayerLoadsEveryFontAndParticleDefinitionOfTheEffects) {
    // The fixture has already built one effect node, which filled both caches. They are emptied so
    // that just the node created below can have loaded what is used afterwards.
    engine::BitmapFontCache::getInstance().clear();
    engine::ParticleDefinitionCache::getInstance().clear();
    const engine::RefPtr<EffectNode> effect = EffectNode::create();
    useResourceRoot(VELMORA_TEST_DATA);
    // One count for each of the three fonts: 1 takes the first, 3 the second and 4 the third.
    for (int count : {1, 3, 4}) {
        const ClearLineData data = lines(count);
        effect->playFloatingEffect(&data);
        ASSERT_TRUE(effect->getScoreLabel()->getFont()) << count;
    }
    EXPECT_EQ(effect->getScoreLabel()->getBMFontFilePath(), "Fonts/clear_add_score3.fnt");
    // With the root switched, these can only succeed from the definition cache.
    EXPECT_TRUE(engine::ParticleSystem::create(GameBomb::kSparkleDefinition));
    for (const char* trail : GameStar::kTrailDefinitions) {
        EXPECT_TRUE(engine::ParticleSystem::create(trail)) << trail;
    }
}

// Derives from the plain scene fixture because EffectNodeTest builds an effect node, with the
// files at hand, in its constructor. Being a suite of its own, it also starts after the previous
// suite's font cache was destroyed.
class EffectNodeWithoutAssetsTest : public testing_effects::GameSceneTest {};

TEST_F(EffectNodeWithoutAssetsTest, MissingFontsAndAnimationsLeaveTheirEffectsOutQuietly) {
    // Must come before create, which is when the fonts and animation files are looked up.
    useResourceRoot(VELMORA_TEST_DATA);
    const engine::RefPtr<EffectNode> effect = EffectNode::create();
    ASSERT_TRUE(effect);
    scene_->addChild(effect);
    EXPECT_FALSE(effect->getScoreLabel());
    const ClearLineData data{34, 30, 2, {0, 0}};
    effect->playFloatingEffect(&data);
    effect->playNewRecordAni();
    effect->playBombEffect({0, 0});
    // Longer than the 2.0 s of a full floating effect, so a failure late in the sequence would
    // show too.
    harness_.stepSeconds(2.5f);
    // The atlases were loaded for the suite, so the praise sprite exists and is the one child. The
    // score label and both animations are left out.
    EXPECT_EQ(effect->getChildrenCount(), 1u);
    EXPECT_FALSE(engine::ArmatureDataStore::getInstance().isArmatureFileAdded(EffectNode::kBoomFile));
}

} // namespace
} // namespace velmora
