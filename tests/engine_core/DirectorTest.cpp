/*
 * Checks the frame loop from outside: each test sets up a scene, steps the harness a known number
 * of frames, then compares what was logged, drawn or counted with the frame where it has to
 * happen. A requested scene change takes effect inside a step, so its results can be checked only
 * after that step. One step lasts 1/60 s, which turns 0.1 s into 6 frames. Further groups cover
 * fitting a design area into a window, skipping unchanged pictures, and launching and suspending
 * an application.
 */
#include "engine/scene/Director.h"

#include "TestNodes.h"
#include "engine/actions/Actions.h"
#include "engine/draw/DrawQueue.h"
#include "engine/draw/Renderer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using engine::test::RecordingNode;
using ::testing::ElementsAre;

namespace {

// Keeps, per frame, the names drawn and the alpha of the last quad (the fade overlay, when present).
class RecordingRenderer : public Renderer {
public:
    // The overlay is taken to be the last quad, so it has to be queued after everything the scenes
    // draw. An empty queue gives -1, which no alpha from 0 to 255 can equal, so a missing overlay
    // differs from a transparent one.
    void render(const DrawQueue& queue) override {
        overlayAlpha.push_back(queue.quads().empty() ? -1 : queue.quads().back().bl.color.a);
    }
    bool supportsProgram(ShaderProgram) const override { return true; }
    std::vector<int> overlayAlpha;
};

// A scene that logs its own life into a shared log.
class LoggingScene : public Scene {
public:
    static RefPtr<LoggingScene> create(std::vector<std::string>& log, const std::string& name) {
        auto scene = makeRef<LoggingScene>(log, name);
        return scene->init() ? scene : nullptr;
    }
    LoggingScene(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onEnter() override {
        Scene::onEnter();
        log_.push_back("enter " + name_);
    }
    void onExit() override {
        // Logged before the base class takes the children out, so the scene's line comes ahead of
        // theirs.
        log_.push_back("exit " + name_);
        Scene::onExit();
    }
    void draw(DrawQueue&, const AffineTransform&) override { log_.push_back("draw " + name_); }

protected:
    ~LoggingScene() override { log_.push_back("destroyed " + name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class Frames : public ::testing::Test {
protected:
    // Has to come before the harness: members are destroyed in reverse order, so scenes that die
    // with the harness can still write to the log.
    std::vector<std::string> log;
    engine::testing::Harness harness;
};

TEST_F(Frames, ReplacingAtOnceSwapsScenesInTheFrameAndDestroysTheOldOutsideTheCallback) {
    auto first = LoggingScene::create(log, "first");
    harness.runScene(first);
    EXPECT_TRUE(first->isRunning());
    int lateTimer = 0;
    first->scheduleOnce([&](float) { ++lateTimer; }, 1, "late");
    // Fires in the sixth frame. "callback returns" is expected ahead of "exit first", so
    // replaceScene may only note the new scene; swapping at once would tear down the scene whose
    // timer is still running.
    first->scheduleOnce(
        [&](float) {
            harness.director().replaceScene(LoggingScene::create(log, "second"));
            log.push_back("callback returns");
        },
        0.1f, "replace");
    // Leaves the director as the last holder of the scene; with this reference kept, "destroyed
    // first" would not be logged.
    first.reset();
    harness.step(6);
    EXPECT_THAT(
        log, ElementsAre("enter first", "callback returns", "exit first", "destroyed first", "enter second"));
    harness.step(60);
    EXPECT_EQ(lateTimer, 0);
}

TEST_F(Frames, FadeRunsBothScenesThenDropsTheOldOne) {
    RecordingRenderer renderer;
    harness.director().setRenderer(&renderer);
    auto oldScene = LoggingScene::create(log, "old");
    harness.runScene(oldScene);
    int oldTicks = 0;
    oldScene->schedule([&](float) { ++oldTicks; }, 0, kRepeatForever, 0, "tick");
    auto newScene = LoggingScene::create(log, "new");
    int newTicks = 0;
    newScene->schedule([&](float) { ++newTicks; }, 0, kRepeatForever, 0, "tick");

    harness.director().replaceSceneWithFade(newScene, 0.4f);
    harness.step(); // the fade starts: the new scene enters, the old one is still shown
    EXPECT_EQ(harness.director().getRunningScene(), newScene.get());
    EXPECT_TRUE(harness.director().isInTransition());
    EXPECT_TRUE(oldScene->isRunning());
    EXPECT_TRUE(newScene->isRunning());

    log.clear();
    renderer.overlayAlpha.clear();
    // The 0.4 s fade spans 24 frames counted from the step above, so these 23 stop just short of
    // its end. The old scene has ticked in all 24 steps, while the new one entered too late in the
    // first step to tick there and has 23.
    harness.step(23);
    EXPECT_TRUE(oldScene->isRunning());
    EXPECT_EQ(oldTicks, 24);
    EXPECT_EQ(newTicks, 23);
    // Black rises over the old scene for the first half and falls over the new one for the second.
    EXPECT_EQ(log.front(), "draw old");
    EXPECT_EQ(log.back(), "draw new");
    // The 23 frames fill indices 0 to 22: the old scene is drawn 11 times, the overlay peaks at
    // index 11, and both sorted ranges below include that peak.
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw old"), 11);
    EXPECT_EQ(renderer.overlayAlpha[11], 255);
    EXPECT_TRUE(std::is_sorted(renderer.overlayAlpha.begin(), renderer.overlayAlpha.begin() + 12));
    EXPECT_TRUE(std::is_sorted(renderer.overlayAlpha.rbegin(), renderer.overlayAlpha.rend() - 11));

    harness.step();
    EXPECT_FALSE(harness.director().isInTransition());
    EXPECT_FALSE(oldScene->isRunning());
    EXPECT_THAT(log, ::testing::Contains("exit old"));
    EXPECT_EQ(renderer.overlayAlpha.back(), -1); // the new scene alone, no overlay
}

TEST_F(Frames, InputIsIgnoredDuringAFadeAndATouchInProgressIsCancelled) {
    auto oldScene = Scene::create();
    harness.runScene(oldScene);
    std::vector<std::string> touches;
    auto claimer = TouchListener::create();
    claimer->onTouchBegan = [&](const Touch&) {
        touches.push_back("old began");
        return true;
    };
    claimer->onTouchEnded = [&](const Touch&) { touches.push_back("old ended"); };
    claimer->onTouchCancelled = [&](const Touch&) { touches.push_back("old cancelled"); };
    harness.director().getEventDispatcher().addListener(claimer, oldScene.get());

    auto newScene = Scene::create();
    auto newcomer = TouchListener::create();
    newcomer->onTouchBegan = [&](const Touch&) {
        touches.push_back("new began");
        return true;
    };
    harness.director().getEventDispatcher().addListener(newcomer, newScene.get());

    // The finger is down when the fade starts, so the old listener gets a cancel instead of an
    // end. The release and the first tap fall inside the fade and reach nobody. The last tap comes
    // after it, and the new listener logs only its beginning.
    harness.touchDown({0, 0});
    harness.director().replaceSceneWithFade(newScene, 0.4f);
    harness.step();
    harness.touchUp({0, 0});
    harness.tap({0, 0});
    harness.stepSeconds(0.4f);
    harness.tap({0, 0});
    EXPECT_THAT(touches, ElementsAre("old began", "old cancelled", "new began"));
}

TEST_F(Frames, StoppedAnimationHoldsTimersActionsAndScenes) {
    auto scene = Scene::create();
    harness.runScene(scene);
    auto node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0, "t");
    node->runAction(MoveTo::create(0.1f, {10, 0}));
    int hooks = 0;
    // Hooks are outside the pause: they run in all 10 held frames while the timer, the action and
    // the replacement wait.
    harness.director().addFrameStartHook([&] { ++hooks; });

    harness.director().stopAnimation();
    EXPECT_FALSE(harness.director().isAnimating());
    harness.director().replaceScene(Scene::create());
    harness.step(10);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(harness.director().getRunningScene(), scene.get());
    EXPECT_EQ(hooks, 10);

    harness.director().startAnimation();
    // One step is enough for both: the timer of the old scene still fires, so timers run before
    // the pending replacement is carried out.
    harness.step();
    EXPECT_EQ(fired, 1);
    EXPECT_NE(harness.director().getRunningScene(), scene.get());
}

TEST_F(Frames, FrameStartHooksRunBeforeTimersAndMayRemoveThemselves) {
    auto scene = Scene::create();
    harness.runScene(scene);
    std::vector<std::string> order;
    scene->scheduleOnce([&](float) { order.push_back("timer"); }, 0, "t");
    Director::HookId id = 0;
    // The lambda takes id by reference because its value is known only once addFrameStartHook has
    // returned. Removing the hook in its first call keeps it out of the next two frames.
    id = harness.director().addFrameStartHook([&] {
        order.push_back("hook");
        harness.director().removeFrameStartHook(id);
    });
    harness.step(3);
    EXPECT_THAT(order, ElementsAre("hook", "timer"));
}

TEST_F(Frames, EndingReleasesTheScenesOnTheNextFrame) {
    // Passed as a temporary, so the test keeps no reference. end() itself only marks the end; exit
    // and destruction come with the next step.
    harness.runScene(LoggingScene::create(log, "only"));
    harness.director().end();
    EXPECT_TRUE(harness.director().hasEnded());
    harness.step();
    EXPECT_THAT(log, ElementsAre("enter only", "exit only", "destroyed only"));
    EXPECT_EQ(harness.director().getRunningScene(), nullptr);
}

TEST_F(Frames, DestroyingTheDirectorTearsDownAndStartsAfresh) {
    auto survivor = RecordingNode::create(log, "survivor");
    auto scene = LoggingScene::create(log, "scene");
    harness.runScene(scene);
    scene->addChild(survivor);
    survivor->scheduleOnce([](float) {}, 1, "t");
    scene.reset();
    // The test still holds survivor, so it exits with the scene but is not destroyed. Its pending
    // timer goes with the old director, and getInstance then returns a new one with an empty
    // scheduler.
    Director::destroyInstance();
    EXPECT_THAT(
        log, ElementsAre("enter scene", "enter survivor", "exit scene", "exit survivor", "destroyed scene"));
    EXPECT_FALSE(survivor->isRunning());
    EXPECT_EQ(Director::getInstance().getScheduler().timerCount(), 0u);
}

// The scale is the smaller of the two frame-to-design ratios, and the viewport is the scaled
// design area centred in the frame, with y counted from the bottom.
struct FitCase {
    Size frame;
    Size design;
    float scale;
    Rect viewport;
};

class ShowAllFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ShowAllFit, KeepsTheWholeDesignAreaCentredAtOneScale) {
    const FitCase c = GetParam();
    auto view = View::create("Velmora", c.frame);
    view->setDesignResolutionSize(c.design);
    EXPECT_FLOAT_EQ(view->getScale(), c.scale);
    EXPECT_EQ(view->getViewport(), c.viewport);
    EXPECT_EQ(view->getVisibleSize(), c.design);
    EXPECT_EQ(view->getVisibleOrigin(), Vec2(0, 0));
    for (Vec2 p : {Vec2{0, 0}, Vec2{c.design.width, c.design.height}, Vec2{123, 456}}) {
        const Vec2 back = view->windowToDesign(view->designToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // The window's top-left corner of the viewport is the design area's top-left corner.
    const Vec2 topLeft = view->windowToDesign({c.viewport.minX(), c.frame.height - c.viewport.maxY()});
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, c.design.height, 1e-3f);
}

// In the second case the ratios are 1000 / 720, about 1.39, and 1000 / 1280 = 0.78125. The smaller
// one wins, the width becomes 720 * 0.78125 = 562.5, and (1000 - 562.5) / 2 = 218.75 stays free on
// each side. In the third, scale 1 leaves (1600 - 1280) / 2 = 160 above and below.
INSTANTIATE_TEST_SUITE_P(
    Frames, ShowAllFit,
    ::testing::Values(FitCase{{1080, 1920}, {720, 1280}, 1.5f, {0, 0, 1080, 1920}},
                      FitCase{{1000, 1000}, {720, 1280}, 0.78125f, {218.75f, 0, 562.5f, 1000}},
                      FitCase{{720, 1600}, {720, 1280}, 1.0f, {0, 160, 720, 1280}},
                      FitCase{{720, 1600}, {720, 1600}, 1.0f, {0, 0, 720, 1600}}));

TEST(DirectorView, SizesComeFromTheView) {
    // The first size is the design area, the second the window. The director reports design units,
    // so the window shows up only in the scale, 360 / 720 = 0.5.
    engine::testing::Harness harness({720, 1440}, {360, 720});
    EXPECT_EQ(Director::getInstance().getWinSize(), Size(720, 1440));
    EXPECT_EQ(Director::getInstance().getVisibleSize(), Size(720, 1440));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(720, 1440));
    EXPECT_FLOAT_EQ(Director::getInstance().getView()->getScale(), 0.5f);
}

TEST(DirectorView, TheRendererIsGivenTheFitOfTheView) {
    engine::testing::Harness harness({720, 1280}, {1000, 1000});
    RecordingRenderer renderer;
    harness.director().setRenderer(&renderer);
    harness.director().getView()->setLetterboxColor({40, 20, 90, 255});
    harness.runScene(Scene::create());
    harness.step();
    EXPECT_EQ(renderer.frameWidth(), 1000);
    EXPECT_EQ(renderer.viewport(), Rect(218.75f, 0, 562.5f, 1000));
    EXPECT_EQ(renderer.designSize(), Size(720, 1280));
    EXPECT_EQ(renderer.clearColor(), (Color4B{40, 20, 90, 255}));
    EXPECT_EQ(harness.director().getDrawnFrames(), 1u);
}

// Draws a small solid square where the node stands.
class SquareNode : public Node {
public:
    void draw(DrawQueue& queue, const AffineTransform& world) override {
        queue.addColorRect(Rect(0, 0, 10, 10), Color4B{255, 0, 0, 255}, world);
    }
};

TEST(DirectorView, AStillPictureIsRenderedOnceWhenUnchangedFramesAreSkipped) {
    engine::testing::Harness harness({720, 1280}, {720, 1280});
    RecordingRenderer renderer;
    harness.director().setRenderer(&renderer);
    harness.director().setSkipUnchangedFrames(true);
    auto scene = Scene::create();
    auto square = makeRef<SquareNode>();
    scene->addChild(square);
    harness.runScene(scene);

    // Five steps draw the first picture once; the move below adds a single draw over its three
    // steps.
    harness.step(5);
    EXPECT_EQ(harness.director().getDrawnFrames(), 1u);

    square->setPosition(30, 40);
    harness.step(3);
    EXPECT_EQ(harness.director().getDrawnFrames(), 2u);

    harness.director().invalidateFrame();
    harness.step();
    EXPECT_EQ(harness.director().getDrawnFrames(), 3u);

    // The proportions stay the same and the scene has not changed in design units, but the scale
    // drops to 0.5, so the picture must be drawn again.
    harness.director().getView()->setFrameSize({360, 640});
    harness.step();
    EXPECT_EQ(harness.director().getDrawnFrames(), 4u);
}

class FakeApp : public Application {
public:
    void initSurfaceAttributes() override {
        SurfaceAttributes attributes;
        attributes.stencilBits = 8;
        attributes.depthBits = 0;
        setSurfaceAttributes(attributes);
        calls.push_back("surface");
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        Director::getInstance().runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        Director::getInstance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        Director::getInstance().startAnimation();
    }
    std::vector<std::string> calls;
};

TEST(HarnessPlatform, BootsAnApplicationThroughItsLifecycle) {
    engine::testing::Harness harness;
    FakeApp app;
    ASSERT_TRUE(harness.launch(app));
    EXPECT_EQ(app.getSurfaceAttributes().depthBits, 0);
    EXPECT_NE(harness.scene(), nullptr);
    harness.enterBackground();
    EXPECT_FALSE(harness.director().isAnimating());
    harness.enterForeground();
    EXPECT_THAT(app.calls, ElementsAre("surface", "launched", "background", "foreground"));
    // 0.3 s is 18 frames and the total is exactly 18, so launching and the trip to the background
    // stepped none.
    harness.stepSeconds(0.3f);
    EXPECT_EQ(harness.frameCount(), 18u);
}

struct CountingExtension : engine::testing::HarnessExtension {
    explicit CountingExtension(int& tornDown) : tornDown_(tornDown) {}
    void beforeFrame(engine::testing::Harness&) override { ++frames; }
    void tearDown(engine::testing::Harness&) override { ++tornDown_; }
    int frames = 0;
    // Refers to a counter in the test, because the extension is gone with its harness by the time
    // the count is checked.
    int& tornDown_;
};

TEST(HarnessPlatform, ExtensionsSeeEveryFrameAndAreTornDown) {
    int tornDown = 0;
    {
        engine::testing::Harness harness;
        auto& extension = harness.addExtension<CountingExtension>(tornDown);
        harness.tap({0, 0});
        EXPECT_EQ(extension.frames, 2);
        EXPECT_EQ(harness.extension<CountingExtension>(), &extension);
    }
    EXPECT_EQ(tornDown, 1);
}

} // namespace
