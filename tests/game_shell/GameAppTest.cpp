/*
 * Checks the application object through its whole life: seeding, the launch with its surface and
 * view, the trip to the background and back, and destruction. Most launch tests go through the
 * fixture's launch(), while those about the platform's view build the harness and app by hand so
 * they can alter the view before the launch. Process-wide singletons such as the texture cache and
 * the message dispatcher carry state between the steps, so the order of waiting, stepping and
 * tearing down matters.
 */
#include "LaunchFixture.h"
#include "core/MessageType.h"
#include "core/ShapeConfig.h"
#include "engine/scene/View.h"
#include "shell/DesignSize.h"
#include "shell/UserData.h"

#include <cstdlib>
#include <ctime>

namespace velmora::test {
namespace {

using engine::Size;

// The smaller of width/720 and height/1280 is the scale, and the frame divided by it is the design
// size. A 1080 x 2340 frame gives min(1.5, 1.83) = 1.5, hence 720 x 1560; 1280 x 720 gives 0.5625,
// hence 2275.56 x 1280. A frame with a zero or negative side falls back to 720 x 1280.
TEST(DesignSizeTest, KeepsA720By1280AreaAtTheFramesAspect) {
    struct Case {
        Size frame;
        Size design;
    };
    const Case cases[] = {
        {{1080, 1920}, {720, 1280}}, {{1080, 2340}, {720, 1560}}, {{1536, 2048}, {960, 1280}},
        {{720, 1280}, {720, 1280}},  {{450, 800}, {720, 1280}},   {{1280, 720}, {2275.5556f, 1280}},
        {{0, 0}, {720, 1280}},       {{-5, 100}, {720, 1280}},
    };
    for (const Case& c : cases) {
        const Size design = designSizeForFrame(c.frame);
        EXPECT_NEAR(design.width, c.design.width, 0.01f) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(design.height, c.design.height, 0.01f) << c.frame.width << "x" << c.frame.height;
    }
}

TEST(GameAppSeedTest, SeedsTheGeneratorWithTheGivenSeedOrTheTime) {
    std::srand(42);
    const int fromSeed = std::rand();
    {
        GameApp seeded(42u);
        EXPECT_EQ(std::rand(), fromSeed);
    }
    // The clock may tick over during construction, so the seed can be either reading. The first
    // number must be drawn before srand runs again below, or it would no longer come from the
    // constructor's seed.
    const std::time_t before = std::time(nullptr);
    GameApp timed;
    const int first = std::rand();
    const std::time_t after = std::time(nullptr);
    std::srand(static_cast<unsigned>(before));
    const int fromBefore = std::rand();
    std::srand(static_cast<unsigned>(after));
    const int fromAfter = std::rand();
    EXPECT_TRUE(first == fromBefore || first == fromAfter);
}

using GameAppTest = LaunchFixture;

TEST_F(GameAppTest, AsksForAnRgba8SurfaceWithDepthAndStencilAndNoMultisampling) {
    launch();
    const engine::SurfaceAttributes& surface = app->getSurfaceAttributes();
    EXPECT_EQ(surface.redBits, 8);
    EXPECT_EQ(surface.greenBits, 8);
    EXPECT_EQ(surface.blueBits, 8);
    EXPECT_EQ(surface.alphaBits, 8);
    EXPECT_EQ(surface.depthBits, 24);
    EXPECT_EQ(surface.stencilBits, 8);
    EXPECT_EQ(surface.multisampleSamples, 0);
}

TEST_F(GameAppTest, LaunchSetsTheDesignSizeAndFrameIntervalAndRunsTheLoadingScene) {
    launch({1080, 2340});
    const engine::View& view = *director().getView();
    EXPECT_EQ(view.getDesignResolutionSize().width, 720);
    EXPECT_EQ(view.getDesignResolutionSize().height, 1560);
    EXPECT_EQ(view.getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
    // 1080/720 and 2340/1560 are both 1.5, so the design area fills this frame exactly.
    EXPECT_FLOAT_EQ(view.getScale(), 1.5f);
    // The bars of a window resized later are sky, not black.
    const engine::Color4B bars = view.getLetterboxColor();
    EXPECT_GT(bars.b, bars.r);
    EXPECT_GT(bars.b, 60);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director().isDisplayStats());
    ASSERT_NE(loading(), nullptr);
    EXPECT_EQ(loading()->getTotalCount(), 5);
    EXPECT_EQ(loading()->getLoadedCount(), 0);
}

// launch() is no use here, because the view has to be removed after the harness exists and before
// the app starts.
TEST_F(GameAppTest, MakesAViewTitledVelmoraWhenThePlatformHasNone) {
    harness.emplace();
    director().setView(nullptr);
    app = std::make_unique<GameApp>(1u);
    ASSERT_TRUE(harness->launch(*app));
    ASSERT_NE(director().getView(), nullptr);
    EXPECT_EQ(director().getView()->getTitle(), "Velmora");
    EXPECT_EQ(director().getWinSize().width, 720);
    EXPECT_EQ(director().getWinSize().height, 1280);
}

TEST_F(GameAppTest, KeepsThePlatformsView) {
    harness.emplace();
    engine::View* platformView = director().getView();
    platformView->setTitle("Platform's own");
    app = std::make_unique<GameApp>(1u);
    ASSERT_TRUE(harness->launch(*app));
    EXPECT_EQ(director().getView(), platformView);
    EXPECT_EQ(platformView->getTitle(), "Platform's own");
}

TEST_F(GameAppTest, BackgroundStopsFramesPausesSoundsAndPostsOnceForegroundPostsNothing) {
    launch();
    // Decoded textures are counted during a frame, so the wait and the single step start the
    // loading scene's timers. Without them the two seconds in the background would prove nothing,
    // as no hand-over would be pending.
    engine::TextureCache::getInstance().waitForDecoding();
    harness->step();
    MessageRecorder messages;

    harness->enterBackground();
    EXPECT_EQ(messages.types, std::vector<int>{MSG_APP_BACKGROUND});
    EXPECT_FALSE(director().isAnimating());
    EXPECT_TRUE(audio->paused());
    // No game time passes while in the background: the hand-over waits.
    harness->stepSeconds(2);
    EXPECT_NE(loading(), nullptr);

    harness->enterForeground();
    EXPECT_EQ(messages.types, std::vector<int>{MSG_APP_BACKGROUND});
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FALSE(audio->paused());
    // One call of each kind shows that neither transition repeats its audio request.
    EXPECT_EQ(audio->count(engine::AudioCall::Kind::PauseAll), 1u);
    EXPECT_EQ(audio->count(engine::AudioCall::Kind::ResumeAll), 1u);
    harness->stepSeconds(1);
    EXPECT_NE(dynamic_cast<NextScene*>(harness->scene()), nullptr);
}

TEST_F(GameAppTest, DestructionEndsTheAudioAndDestroysTheGameServices) {
    launch();
    engine::TextureCache::getInstance().waitForDecoding();
    harness->stepSeconds(0.2f);
    ASSERT_GT(ShapeConfig::getInstance()->getShapeCount(), 0);
    UserData::getInstance()->setCurWaitingType(WAIT_REVIVE);
    auto messages = std::make_unique<MessageRecorder>();

    // The harness goes before the app, the same order as in TearDown, which then finds both
    // already empty.
    harness.reset();
    app.reset();
    // The recording backend belongs to engine::Audio and not to the app, so its calls can still be
    // read here.
    EXPECT_EQ(audio->calls().back().kind, engine::AudioCall::Kind::End);
    EXPECT_EQ(ShapeConfig::getInstance()->getShapeCount(), 0);
    EXPECT_EQ(UserData::getInstance()->getCurWaitingType(), WAIT_NONE);
    // The recorder was created under the dispatcher that the app destroyed, so a message sent
    // through the present one must not reach it.
    MessageDispatcher::getInstance()->dispatch(MSG_APP_BACKGROUND);
    EXPECT_TRUE(messages->types.empty());
    messages.reset();
    // The checks above asked for these instances again after the app had destroyed them, so they
    // are destroyed here to leave nothing for later tests.
    UserData::destroyInstance();
    ShapeConfig::destroyInstance();
    MessageDispatcher::destroyInstance();
}

} // namespace
} // namespace velmora::test
