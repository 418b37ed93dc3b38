#include "DemoApp.h"
#include "DemoScene.h"
#include "engine/draw/NullRenderer.h"
#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/sdl/ApplicationLifetime.h"
#include "engine/sdl/EngineEventBridge.h"
#include "engine/sdl/SdlEventTranslator.h"

#include <gtest/gtest.h>
#include <memory>

namespace velmora::desktop {
namespace {

using engine::AudioCall;
using Kind = engine::AudioCall::Kind;

class FixedWindow : public engine::WindowBinding {
public:
    Geometry geometry() const override { return {{450, 800}, {450, 800}}; }
    bool captureMouse(bool) override { return true; }
};

// The desktop app as the window drives it: SDL events through the translator and the bridge into
// the director and the application, with the recording audio backend.
class DesktopLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = &engine::Audio::getInstance()->setBackend(std::make_unique<engine::RecordingAudioBackend>());
        engine::Director& director = engine::Director::instance();
        director.setRenderer(&renderer);
        director.setView(engine::View::create("Velmora", {450, 800}));
        app = std::make_unique<DemoApp>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        bridge = std::make_unique<engine::EngineEventBridge>(director, *app, &renderer);
        translator = std::make_unique<engine::SdlEventTranslator>(*bridge, window);
        step(2);
    }

    void TearDown() override {
        translator.reset();
        bridge.reset();
        if (app) {
            engine::finishApplication(std::move(app));
        }
        engine::Audio::destroyInstance();
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::instance().mainLoop(1.0f / 60);
        }
    }

    void windowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        translator->handle(event);
    }

    void mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        translator->handle(event);
        step(1);
    }

    void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        translator->handle(event);
        step(1);
    }

    DemoScene& scene() { return static_cast<DemoScene&>(*engine::Director::instance().getRunningScene()); }
    float spinnerRotation() { return scene().getChildByName("spinner")->getRotation(); }

    engine::RecordingAudioBackend* audio = nullptr;
    engine::NullRenderer renderer;
    FixedWindow window;
    std::unique_ptr<DemoApp> app;
    std::unique_ptr<engine::EngineEventBridge> bridge;
    std::unique_ptr<engine::SdlEventTranslator> translator;
};

TEST(DemoAppTest, DesignSizeKeepsTheFullAreaAndTheFramesShape) {
    struct Case {
        engine::Size frame;
        engine::Size design;
    };
    const Case cases[] = {
        {{1080, 1920}, {720, 1280}}, {{1080, 2340}, {720, 1560}}, {{1536, 2048}, {960, 1280}},
        {{450, 800}, {720, 1280}},   {{0, 0}, {720, 1280}},
    };
    for (const Case& c : cases) {
        const engine::Size design = DemoApp::designSizeFor(c.frame);
        EXPECT_FLOAT_EQ(design.width, c.design.width) << c.frame.width << "x" << c.frame.height;
        EXPECT_FLOAT_EQ(design.height, c.design.height) << c.frame.width << "x" << c.frame.height;
    }
}

TEST_F(DesktopLifecycleTest, LaunchSetsTheDesignSizeAndPreloadsTheSound) {
    engine::Director& director = engine::Director::instance();
    EXPECT_EQ(director.getWinSize(), engine::Size(720, 1280));
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(audio->calls().front(), (AudioCall{Kind::Preload, DemoScene::kClickSound}));
    EXPECT_GT(renderer.framesRendered(), 0);
}

TEST_F(DesktopLifecycleTest, BackgroundStopsTheFrameLoopAndPausesSoundsUntilForeground) {
    engine::Director& director = engine::Director::instance();
    const float before = spinnerRotation();
    const int drawn = renderer.framesRendered();

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED); // the same trip to the background
    EXPECT_FALSE(director.isAnimating());
    EXPECT_TRUE(audio->paused());
    EXPECT_EQ(audio->count(Kind::PauseAll), 1u);

    step(30); // what the platform would do on stray wake-ups: nothing moves, nothing is drawn
    EXPECT_EQ(spinnerRotation(), before);
    EXPECT_EQ(renderer.framesRendered(), drawn);

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(director.isAnimating());
    EXPECT_FALSE(audio->paused());
    EXPECT_EQ(audio->count(Kind::ResumeAll), 1u);
    step(6);
    EXPECT_NE(spinnerRotation(), before);
    EXPECT_EQ(renderer.framesRendered(), drawn + 6);
}

TEST_F(DesktopLifecycleTest, TheMouseIsTheFingerOnTheButton) {
    // The button sits at design (360, 130): window (225, 800 - 130 * 0.625).
    mouse(SDL_MOUSEBUTTONDOWN, 225, 719);
    mouse(SDL_MOUSEMOTION, 230, 715);
    mouse(SDL_MOUSEBUTTONUP, 230, 715);
    mouse(SDL_MOUSEBUTTONDOWN, 225, 719);
    mouse(SDL_MOUSEMOTION, 225, 100); // slid off before the release: no press
    mouse(SDL_MOUSEBUTTONUP, 225, 100);
    EXPECT_EQ(scene().presses(), 1);
    EXPECT_EQ(audio->played(), std::vector<std::string>{DemoScene::kClickSound});
    EXPECT_EQ(audio->calls().back().volume, 1.0f);
}

TEST_F(DesktopLifecycleTest, ATouchCutByLosingFocusDoesNotPress) {
    mouse(SDL_MOUSEBUTTONDOWN, 225, 719);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    step(1);
    mouse(SDL_MOUSEBUTTONUP, 225, 719);
    EXPECT_EQ(scene().presses(), 0);
    EXPECT_FLOAT_EQ(scene().getChildByName("button")->getScale(), 1.0f); // no longer held
}

TEST_F(DesktopLifecycleTest, BackDimsThenEndsAndTheEndReleasesTheSceneThenTheApplication) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_TRUE(scene().isDimmed());
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYUP, SDLK_BACKSPACE);
    engine::Director& director = engine::Director::instance();
    EXPECT_TRUE(director.hasEnded());

    engine::RefPtr<engine::Scene> last(director.getRunningScene());
    translator.reset();
    bridge.reset();
    engine::finishApplication(std::move(app));
    EXPECT_FALSE(last->isRunning());
    EXPECT_EQ(last->referenceCount(), 1u); // only ours is left
    EXPECT_EQ(audio->calls().back().kind, Kind::End);
    EXPECT_EQ(engine::Director::instanceIfExists(), nullptr);
}

} // namespace
} // namespace velmora::desktop
