/*
 * Drives the loading scene frame by frame, from its layout through the arrival of its textures to
 * the hand-over. Textures decode on a worker but are counted during a frame; each one moves the
 * bar by a fifth, and the fifth starts the timers for shapes, sounds, advertising and the next
 * scene. Tests that count frames therefore wait for decoding first, then step, so that the result
 * does not depend on the speed of the machine.
 */
#include "LaunchFixture.h"
#include "TempDir.h"
#include "core/ShapeConfig.h"
#include "engine/draw/NineSliceSprite.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "shell/AudioHelper.h"
#include "shell/HomeScene.h"

#include <chrono>
#include <string>
#include <thread>

namespace velmora::test {
namespace {

using engine::AudioCall;
using engine::Vec2;

class LoadingSceneTest : public LaunchFixture {
protected:
    // Valid while the loading scene is running and has a bar; after the hand-over loading()
    // answers null.
    float percentage() const { return loading()->getProgressBar()->getPercentage(); }
    int preloads() const { return static_cast<int>(audio->count(AudioCall::Kind::Preload)); }
    bool shapesParsed() const { return ShapeConfig::getInstance()->getShapeCount() > 0; }
    // Steps until the frame in which the fifth texture arrives; answers its number.
    std::uint64_t stepToLastTexture() {
        // There is no time limit here, so callers wait for decoding beforehand. If all five have
        // already been counted, no frame is run and the current number is returned.
        while (loading()->getLoadedCount() < 5) {
            harness->step();
        }
        return harness->frameCount();
    }
};

void expectAt(const engine::Node& node, Vec2 position) {
    EXPECT_FLOAT_EQ(node.getPosition().x, position.x);
    EXPECT_FLOAT_EQ(node.getPosition().y, position.y);
}

// The checks are EXPECT because gtest's ASSERT macros need a function returning void, and this one
// returns a reference.
template <typename T>
T& childAs(const engine::Node& parent, std::size_t index) {
    EXPECT_LT(index, parent.getChildrenCount());
    T* child = dynamic_cast<T*>(parent.getChildren().at(index).get());
    EXPECT_NE(child, nullptr) << "child " << index;
    return *child;
}

TEST_F(LoadingSceneTest, LaysOutBackgroundLogoAndProgressGroup) {
    launch({1080, 2340}); // design size 720 x 1560
    const engine::Node& scene = *loading();
    ASSERT_EQ(scene.getChildrenCount(), 3u);

    const engine::Node& background = *scene.getChildren()[0];
    expectAt(background, {360, 780});
    // The background is built 1280 high and enlarged to the design height: 1560 / 1280 = 1.21875.
    EXPECT_FLOAT_EQ(background.getScale(), 1560.0f / 1280.0f);
    ASSERT_EQ(background.getChildrenCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& half = childAs<engine::Sprite>(background, i);
        expectAt(half, {0, 0});
        EXPECT_FLOAT_EQ(half.getScale(), 1280.0f / half.getContentSize().height);
        // Both halves sit at the group's origin. The left one is anchored at its right edge and
        // the right one at its left edge, so they meet in the middle, and the right one is
        // mirrored.
        EXPECT_EQ(half.getAnchorPoint(), (i == 0 ? Vec2{1, 0.5f} : Vec2{0, 0.5f}));
        EXPECT_EQ(half.isFlippedX(), i == 1);
    }

    expectAt(childAs<engine::Sprite>(scene, 1), {360, 0.76f * 1560});

    const engine::Node& progress = *scene.getChildren()[2];
    expectAt(progress, {360, 0.46f * 1560});
    ASSERT_EQ(progress.getChildrenCount(), 7u);
    const auto& frame = childAs<engine::NineSliceSprite>(progress, 0);
    expectAt(frame, {0, 0});
    EXPECT_EQ(frame.getContentSize(), (engine::Size{564, 75}));
    EXPECT_EQ(frame.getCenterRectNormalized(), (engine::Rect{0.4f, 0.4f, 0.1f, 0.1f}));
    const auto& bar = childAs<engine::ProgressBar>(progress, 1);
    EXPECT_EQ(&bar, loading()->getProgressBar());
    expectAt(bar, {0, 0});
    EXPECT_EQ(bar.getPercentage(), 0);
    EXPECT_EQ(bar.getMidpoint(), (Vec2{0, 0.5f}));
    EXPECT_EQ(bar.getBarChangeRate(), (Vec2{1, 0}));
    // Positions of children 2 to 6, relative to the progress group; children 0 and 1 are the frame
    // and the bar.
    const Vec2 pictures[] = {{0, -29}, {-30, -80}, {74, -86}, {96, -86}, {118, -86}};
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        expectAt(childAs<engine::Sprite>(progress, i + 2), pictures[i]);
    }
}

// The scale is the larger of design width/720 and design height/1280, so no edge stays uncovered.
// A 1536 x 2048 frame has a 960 x 1280 design, and 960/720 = 4/3 wins over 1; for 1080 x 2340 the
// height wins with 1.21875.
TEST_F(LoadingSceneTest, BackgroundCoversWiderAndTallerScreens) {
    struct Case {
        engine::Size frame;
        float scale;
    };
    for (const Case& c :
         {Case{{720, 1280}, 1.0f}, Case{{1080, 2340}, 1.21875f}, Case{{1536, 2048}, 4.0f / 3}}) {
        launch(c.frame);
        EXPECT_FLOAT_EQ(loading()->getChildren()[0]->getScale(), c.scale) << c.frame.width;
        // Each case needs a fresh launch, so the harness and then the app are released before the
        // next round.
        harness.reset();
        app.reset();
    }
}

TEST_F(LoadingSceneTest, EachCompletionAdvancesTheBarByAFifth) {
    launch();
    LoadingScene& scene = *loading();
    // The completions are called by hand before any frame has run, so no real texture has been
    // counted yet and the percentages are exact.
    for (int i = 1; i <= 4; ++i) {
        scene.loadingCallBack(nullptr);
        EXPECT_FLOAT_EQ(percentage(), 20.0f * i);
        EXPECT_FALSE(scene.isScheduled("enterHomeScene"));
    }
    scene.loadingCallBack(nullptr);
    EXPECT_FLOAT_EQ(percentage(), 100);
    EXPECT_TRUE(scene.isScheduled("loadShape"));
    EXPECT_TRUE(scene.isScheduled("enterHomeScene"));
    // The real completions still arrive; they neither move the bar past full nor restart the timers.
    engine::TextureCache::getInstance().waitForDecoding();
    harness->stepSeconds(0.5f);
    // Five calls by hand plus five real arrivals. The scene may still be read here, half a second
    // before the hand-over.
    EXPECT_EQ(scene.getLoadedCount(), 10);
    EXPECT_FLOAT_EQ(percentage(), 100);
    harness->stepSeconds(0.5f);
    // The second has been running since the fifth call by hand. Timers restarted by the later
    // arrivals would not have finished yet.
    EXPECT_EQ(nextScenesBuilt, 1);
}

// Decoding is deliberately not awaited here. Several textures may arrive in one frame, so the bar
// is compared with the loaded count and not with the number of steps. The deadline turns a texture
// that never arrives into a failure instead of an endless loop.
TEST_F(LoadingSceneTest, BarShowsAFifthPerArrivedTextureWhileTheFrameLoopRuns) {
    launch();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (loading()->getLoadedCount() < 5) {
        harness->step();
        EXPECT_FLOAT_EQ(percentage(), 20.0f * loading()->getLoadedCount());
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the atlases never arrived";
        // Decoding takes real time; let the worker run instead of spinning through frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FLOAT_EQ(percentage(), 100);
    for (const LoadingScene::Atlas& atlas : LoadingScene::kAtlases) {
        EXPECT_TRUE(engine::TextureCache::getInstance().getTextureForKey(std::string(atlas.texture)));
    }
}

TEST_F(LoadingSceneTest, RegistersEveryFrameListAgainstItsLoadedTexture) {
    launch();
    const std::pair<const char*, const char*> samples[] = {
        {"common_btn_close.png", "Textures/common-0.png"}, {"common_btn_play.png", "Textures/common-1.png"},
        {"game_block_1.png", "Textures/game-0.png"},       {"common_icon_home.png", "Textures/game-1.png"},
        {"ani_flare.png", "Textures/game-2.png"},
    };
    engine::TextureCache::getInstance().waitForDecoding();
    // Decoding alone registers nothing; the frame lists are added once a step delivers the
    // textures.
    EXPECT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(samples[0].first), nullptr);
    stepToLastTexture();
    for (const auto& [frame, texture] : samples) {
        engine::SpriteFrame* registered = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
        ASSERT_NE(registered, nullptr) << frame;
        // Comparing pointers proves that the frame uses the cached texture itself and not a second
        // copy.
        EXPECT_EQ(registered->getTexture(),
                  engine::TextureCache::getInstance().getTextureForKey(texture).get())
            << frame;
    }
}

TEST_F(LoadingSceneTest, TimersRunAtTheirDelaysAfterTheLastTexture) {
    launch();
    engine::TextureCache::getInstance().waitForDecoding();
    const std::uint64_t last = stepToLastTexture();
    EXPECT_FLOAT_EQ(percentage(), 100);
    // Runs up to the given number of frames after the last texture. The count is relative to the
    // current frame, so stepTo(6) after stepTo(5) runs one frame; offsets must not decrease, or
    // the number of steps would be negative.
    auto stepTo = [&](std::uint64_t offset) {
        harness->step(static_cast<int>(last + offset - harness->frameCount()));
    };

    // Frames of 1/60 s: 0.1 s is 6 frames, 0.2 s 12, 0.5 s 30, 1.0 s 60.
    stepTo(5);
    EXPECT_FALSE(shapesParsed());
    stepTo(6);
    EXPECT_EQ(ShapeConfig::getInstance()->getShapeCount(), 48);
    stepTo(11);
    EXPECT_EQ(preloads(), 0);
    stepTo(12);
    std::vector<std::string> preloaded;
    for (const AudioCall& call : audio->calls()) {
        if (call.kind == AudioCall::Kind::Preload) {
            preloaded.push_back(call.path);
        }
    }
    // Comparing whole vectors checks the order of the sounds as well as their number.
    EXPECT_EQ(preloaded, std::vector<std::string>(AudioHelper::kPreloadedSounds.begin(),
                                                  AudioHelper::kPreloadedSounds.end()));
    stepTo(59);
    // Checked at frame 59, so this also shows that advertising starts before the hand-over and
    // does not start twice.
    EXPECT_EQ(adInitialisedAtFrames, std::vector<std::uint64_t>{last + 30});
    EXPECT_NE(loading(), nullptr);
    EXPECT_EQ(nextScenesBuilt, 0);
    stepTo(60);
    EXPECT_EQ(nextScenesBuilt, 1);
    EXPECT_NE(dynamic_cast<NextScene*>(harness->scene()), nullptr);
    EXPECT_FALSE(director().isInTransition());

    // Two more seconds would expose a timer that repeats: the counts must stay as they were.
    harness->stepSeconds(2);
    EXPECT_EQ(nextScenesBuilt, 1);
    EXPECT_EQ(adInitialisedAtFrames.size(), 1u);
    EXPECT_EQ(preloads(), 20);
    EXPECT_EQ(ShapeConfig::getInstance()->getShapeCount(), 48);
}

// Launches by hand because launch() always installs a factory. The 1.5 seconds leave room for the
// one-second delay after the last texture.
TEST_F(LoadingSceneTest, WithoutAFactoryLoadingHandsOverToTheHomeScene) {
    harness.emplace();
    app = std::make_unique<GameApp>(3u);
    ASSERT_TRUE(harness->launch(*app));
    engine::TextureCache::getInstance().waitForDecoding();
    harness->stepSeconds(1.5f);
    EXPECT_NE(dynamic_cast<HomeScene*>(harness->scene()), nullptr);
}

TEST_F(LoadingSceneTest, MissingPicturesAndAtlasesStillLoadAndHandOver) {
    TempDir empty;
    // Must come before launch(), which creates the scene that looks for its pictures. TearDown
    // restores the earlier root.
    engine::FileAccess::getInstance().setResourceRoot(empty.path());
    launch();
    EXPECT_EQ(loading()->getProgressBar(), nullptr);
    EXPECT_EQ(loading()->getChildrenCount(), 2u); // the two empty groups
    engine::TextureCache::getInstance().waitForDecoding();
    // Textures that cannot be found still count as completed, otherwise the timers would never
    // start. The extra tenth of a second covers the frames in which those completions arrive.
    harness->stepSeconds(1.1f);
    EXPECT_EQ(nextScenesBuilt, 1);
    EXPECT_EQ(ShapeConfig::getInstance()->getShapeCount(), 0);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("game_block_1.png"), nullptr);
    EXPECT_EQ(adInitialisedAtFrames.size(), 1u);
}

TEST_F(LoadingSceneTest, ALoadingSceneReleasedEarlyIgnoresItsLateTextures) {
    launch();
    // Replaces the loading scene before any frame has run, so its textures finish after it has
    // gone.
    harness->runScene(engine::makeRef<NextScene>());
    engine::TextureCache::getInstance().waitForDecoding();
    harness->stepSeconds(1.5f);
    // The counter is the telling check: the scene put in by hand is also a NextScene, so its type
    // alone could not reveal a late hand-over.
    EXPECT_EQ(nextScenesBuilt, 0);
    EXPECT_NE(dynamic_cast<NextScene*>(harness->scene()), nullptr);
}

} // namespace
} // namespace velmora::test
