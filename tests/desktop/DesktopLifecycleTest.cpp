/*
 * Drives the whole desktop game with made-up SDL events and checks what its director, scenes,
 * sounds and saves do in response. An event enters at the translator, passes through the bridge
 * and reaches the director or the application; mouse and key helpers then step one frame so that
 * it takes effect. The set-up puts the in-memory and recording backends in place before launch,
 * waits out loading and leaves a game running. The tear-down takes things apart from the event
 * side inward, since the outer objects refer to the inner ones. A derived suite overrides the
 * start mode to skip the menu.
 */
#include "DesktopRun.h"
#include "ReturningPlayer.h"
#include "core/BlockPool.h"
#include "core/PlaceBoard.h"
#include "core/TouchBoard.h"
#include "effects/ClearParticlePool.h"
#include "engine/draw/BitmapFont.h"
#include "engine/draw/NullRenderer.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/MemorySettingsBackend.h"
#include "engine/platform/NativeHostRegistry.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/window/ApplicationLifetime.h"
#include "engine/window/EngineEventBridge.h"
#include "engine/sdl/SdlEventTranslator.h"
#include "engine/skeletal/ArmatureDataStore.h"
#include "engine/testing/Harness.h"
#include "modes/ClassicScene.h"
#include "modes/ModeScene.h"
#include "modes/TopBoard.h"
#include "shell/ExitForm.h"
#include "shell/HomeScene.h"
#include "shell/SimpleButton.h"
#include "shell/UserData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace velmora::desktop {
namespace {

using engine::AudioCall;
using Kind = engine::AudioCall::Kind;

// Five eighths of the 720 by 1280 design in both directions, so the picture fills the window
// without bars.
constexpr engine::Size kWindow{450, 800};

// Stands in for the window: it has a constant size, used for both sizes of its geometry, and says
// yes to each request to capture the mouse.
class FixedWindow : public engine::WindowBinding {
public:
    Geometry geometry() const override { return {kWindow, kWindow}; }
    bool captureMouse(bool) override { return true; }
};

// The game as the desktop runs it, driven as the window drives it: SDL events through the
// translator and the bridge into the director and the application, with the build's resources, a
// returning player's settings in memory and the recording audio backend. Set-up waits until loading
// has handed over to the home scene, and clicks into a Classic game.
class DesktopLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
        // Comes before the tutorials are marked as seen, so that the marks are stored in memory.
        engine::SettingsStore::getInstance().setBackend(std::make_unique<engine::MemorySettingsBackend>());
        velmora::testing::markTutorialsSeen();
        // The singleton owns the recorder and this pointer only borrows it. It is installed before
        // launch so that the sounds loaded then are counted.
        audio = &engine::Audio::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        auto host = std::make_unique<engine::NativeHostRegistry>();
        // Host errors are swallowed here, since these tests are not about the host.
        host->setErrorReport([](const engine::HostBridgeError&) {});
        engine::HostBridge::setInstance(std::move(host));

        harness.emplace(engine::Size{720, 1280}, kWindow);
        harness->director().setRenderer(&renderer);
        // The fixed seed gives the same pieces each time. The virtual start mode can be asked for
        // here because the set-up runs on the finished object; a constructor of this class would
        // miss the override.
        app = createGameApp(5u, startMode());
        ASSERT_TRUE(harness->launch(*app));
        // Bridge and translator keep working on the objects passed to them, so they are made last
        // and released first.
        bridge = std::make_unique<engine::EngineEventBridge>(harness->director(), *app, &renderer);
        translator = std::make_unique<engine::SdlEventTranslator>(*bridge, window);
        // At most 600 frames, enough to bound a load that never ends. Either scene ends the wait,
        // as a start mode skips the menu.
        for (int frame = 0; frame < 600 && !home() && !modeScene(); ++frame) {
            // Waits for pictures being decoded in the background, so the number of frames needed
            // does not depend on the machine's speed.
            engine::TextureCache::getInstance().waitForDecoding();
            harness->step();
        }
        if (!startMode()) {
            ASSERT_NE(home(), nullptr);
            // The button's height is kept as a fraction of the screen, so it is multiplied by the
            // design's 1280.
            const engine::Vec2 classicButton{360, HomeScene::kPlayButtons[0].height * 1280};
            mouse(SDL_MOUSEBUTTONDOWN, classicButton);
            mouse(SDL_MOUSEBUTTONUP, classicButton);
            ASSERT_NE(classic(), nullptr);
        }
        ASSERT_NE(modeScene(), nullptr);
        // The count is saved before the recorder is cleared. Clearing also removes the click on
        // the menu, so each test starts with no sounds on record.
        preloadedSounds = audio->count(Kind::Preload);
        audio->clear();
        harness->stepSeconds(HomeScene::kPlayFadeSeconds + 0.6f); // the tray has slid in
    }

    // Translator first, then bridge, then application: each refers to the next. The harness goes
    // once the application is finished, followed by the game's pools and the engine's singletons.
    void TearDown() override {
        translator.reset();
        bridge.reset();
        // Empty when a test has already finished the application itself, or when the set-up failed
        // before creating it.
        if (app) {
            engine::finishApplication(std::move(app));
        }
        harness.reset();
        BlockPool::destroyInstance();
        ClearParticlePool::destroyInstance();
        engine::ArmatureDataStore::destroyInstance();
        engine::BitmapFontCache::destroyInstance();
        engine::Audio::destroyInstance();
        UserData::destroyInstance();
        engine::HostBridge::setInstance(nullptr);
        engine::SettingsStore::getInstance().setBackend(nullptr);
    }

    // No mode: the game opens on its menu and the test taps Classic.
    virtual std::optional<StartMode> startMode() const { return std::nullopt; }

    // Null when another kind of scene, or none, is running. The set-up and the tests use that to
    // tell which scene they are in.
    ModeScene* modeScene() const {
        return dynamic_cast<ModeScene*>(engine::Director::getInstance().getRunningScene());
    }

    ClassicScene* classic() const {
        return dynamic_cast<ClassicScene*>(engine::Director::getInstance().getRunningScene());
    }
    HomeScene* home() const {
        return dynamic_cast<HomeScene*>(engine::Director::getInstance().getRunningScene());
    }

    void windowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        translator->handle(event);
    }

    // A mouse event at a design point, in whole window pixels as SDL reports them; then a frame.
    void mouse(Uint32 type, engine::Vec2 design) {
        // With the scale of 0.625 the design's centre, 360 by 640, becomes 225 by 400 in the
        // window.
        const engine::Vec2 at = engine::Director::getInstance().getView()->designToWindow(design);
        const int x = static_cast<int>(std::lround(at.x));
        const int y = static_cast<int>(std::lround(at.y));
        SDL_Event event{};
        event.type = type;
        // The event is a union, so the position has to be written to the member that belongs to
        // its type.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        translator->handle(event);
        harness->step();
    }

    void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        translator->handle(event);
        harness->step();
    }

    // The score bar's menu button, in design units.
    engine::Vec2 menuButton() const {
        // Taken from the live score bar, so it can be used only while a Classic game is running;
        // on the menu there is no such bar to ask.
        return classic()->getTopBoard()->convertToWorldSpace({TopBoard::kFuncNodeX, 0});
    }
    bool menuOpen() const { return classic()->getTopBoard()->isFuncNodeOpen(); }
    // Serves as a measure of how far the menu has opened, from 0 towards 1.
    float menuScale() const { return classic()->getTopBoard()->getFuncNode()->getScale(); }

    // Borrowed from the audio singleton, so it must not be used once the tear-down has destroyed
    // that.
    engine::RecordingAudioBackend* audio = nullptr;
    std::size_t preloadedSounds = 0;
    engine::NullRenderer renderer;
    FixedWindow window;
    // Optional, so that it can be built during the set-up with the root and backends in place, and
    // dropped at a chosen point of the tear-down.
    std::optional<engine::testing::Harness> harness;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<engine::EngineEventBridge> bridge;
    std::unique_ptr<engine::SdlEventTranslator> translator;
};

TEST_F(DesktopLifecycleTest, LaunchFitsTheDesignToTheWindowLoadsTheSoundsAndDraws) {
    engine::Director& director = engine::Director::getInstance();
    EXPECT_EQ(director.getWinSize(), engine::Size(720, 1280));
    // 450 / 720 and 800 / 1280 both give 0.625.
    EXPECT_FLOAT_EQ(director.getView()->getScale(), 0.625f);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_GT(preloadedSounds, 0u);
    EXPECT_GT(renderer.framesRendered(), 0);
}

TEST_F(DesktopLifecycleTest, BackgroundStopsTheFrameLoopAndPausesSoundsUntilForeground) {
    engine::Director& director = engine::Director::getInstance();
    // The menu's opening slide is under way when the window goes to the background.
    mouse(SDL_MOUSEBUTTONDOWN, menuButton());
    mouse(SDL_MOUSEBUTTONUP, menuButton());
    harness->step();
    const float before = menuScale();
    // Strictly between closed and open, or the checks below could not tell a stopped slide from a
    // finished one.
    ASSERT_GT(before, 0.0f);
    ASSERT_LT(before, 1.0f);
    const int drawn = renderer.framesRendered();

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED); // the same trip to the background
    EXPECT_FALSE(director.isAnimating());
    EXPECT_TRUE(audio->paused());
    // Losing focus and being minimised arrive as two events but must pause the sounds just once;
    // the way back is held to the same rule.
    EXPECT_EQ(audio->count(Kind::PauseAll), 1u);

    harness->step(30); // what the platform would do on stray wake-ups: nothing moves, nothing is drawn
    EXPECT_EQ(menuScale(), before);
    EXPECT_EQ(renderer.framesRendered(), drawn);

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(director.isAnimating());
    EXPECT_FALSE(audio->paused());
    EXPECT_EQ(audio->count(Kind::ResumeAll), 1u);
    // Six steps must add exactly six frames, so the frames missed in the background are not made
    // up for, and the slide goes on from where it stood.
    harness->step(6);
    EXPECT_GT(menuScale(), before);
    EXPECT_EQ(renderer.framesRendered(), drawn + 6);
}

TEST_F(DesktopLifecycleTest, TheMouseIsTheFingerOnTheButtons) {
    const engine::Vec2 button = menuButton();
    mouse(SDL_MOUSEBUTTONDOWN, button);
    // A few units of movement between press and release still count as a click, as a finger rarely
    // keeps quite still.
    mouse(SDL_MOUSEMOTION, button + engine::Vec2{6, -4});
    mouse(SDL_MOUSEBUTTONUP, button + engine::Vec2{6, -4});
    EXPECT_TRUE(menuOpen());
    EXPECT_EQ(audio->played(), std::vector<std::string>{SimpleButton::kDefaultSound});
    EXPECT_EQ(audio->calls().back().volume, 1.0f);

    mouse(SDL_MOUSEBUTTONDOWN, button);
    mouse(SDL_MOUSEMOTION, {360, 640}); // slid off before the release: no click
    mouse(SDL_MOUSEBUTTONUP, {360, 640});
    EXPECT_TRUE(menuOpen());
    // Still the one sound from the first click: a press that slides off is silent too.
    EXPECT_EQ(audio->played().size(), 1u);
}

TEST_F(DesktopLifecycleTest, ATouchCutByLosingFocusDoesNotClick) {
    mouse(SDL_MOUSEBUTTONDOWN, menuButton());
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    harness->step();
    // The release comes after focus has returned, but its press was cancelled when focus was lost,
    // so it has nothing to complete.
    mouse(SDL_MOUSEBUTTONUP, menuButton());
    EXPECT_FALSE(menuOpen());
    EXPECT_TRUE(audio->played().empty());
}

// The first trip to the menu stays a Classic game's save; the menu's back key asks first, and
// confirming ends the loop with the menu locked.
TEST_F(DesktopLifecycleTest, BackOnTheMenuAsksAndConfirmingEndsTheLoop) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    // The home scene takes over only after the fade, hence the short margin on top of it.
    harness->stepSeconds(ClassicScene::kHomeFadeSeconds + 0.1f);
    ASSERT_NE(home(), nullptr);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    ASSERT_EQ(home()->getLastFormID(), FORM_EXIT);
    harness->stepSeconds(0.4f); // the form has grown to its size
    // The position is given in the form's own space and converted only now, as its place on screen
    // depends on the form's size, which has just finished growing.
    const engine::Vec2 confirm = home()->getLastForm()->convertToWorldSpace(ExitForm::kConfirmPos);
    mouse(SDL_MOUSEBUTTONDOWN, confirm);
    mouse(SDL_MOUSEBUTTONUP, confirm);
    EXPECT_TRUE(engine::Director::getInstance().hasEnded());
    // The form stays up and the menu takes no more input, so a second tap cannot start a game
    // while the program is ending.
    EXPECT_FALSE(home()->isEnabled());
    EXPECT_EQ(home()->getLastFormID(), FORM_EXIT);
    EXPECT_TRUE(UserData::getInstance()->getClassicSave().hasSave);
}

TEST_F(DesktopLifecycleTest, ClosingTheWindowMidGameSavesItFirstThenEnds) {
    // Shows that nothing was saved earlier, so the save found below must come from closing the
    // window.
    ASSERT_FALSE(UserData::getInstance()->getClassicSave().hasSave);
    mouse(SDL_MOUSEBUTTONDOWN, menuButton()); // a press under way is cut, not clicked
    // Both strings are taken before the quit, to compare the save with the board and tray as they
    // were at that moment.
    const std::string board = classic()->getPlaceBoard()->getSaveStr();
    const std::string tray = classic()->getTouchBoard()->getSaveStr();

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    translator->handle(quit);
    // Read straight after the event, with no frame stepped in between: the save must be complete
    // before the loop ends, as no later frame can be counted on.
    const GameSave saved = UserData::getInstance()->getClassicSave();
    EXPECT_TRUE(saved.hasSave);
    EXPECT_EQ(saved.boardInfo, board);
    EXPECT_EQ(saved.shapeInfo, tray);
    EXPECT_TRUE(engine::Director::getInstance().hasEnded());
    EXPECT_FALSE(menuOpen());
}

TEST_F(DesktopLifecycleTest, BackLeavesTheGameClosingEndsAndTheEndReleasesTheSceneThenTheApplication) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_TRUE(UserData::getInstance()->getClassicSave().hasSave); // kept for the way back
    harness->stepSeconds(ClassicScene::kHomeFadeSeconds + 0.1f);
    ASSERT_NE(home(), nullptr);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    translator->handle(quit);
    engine::Director& director = engine::Director::getInstance();
    EXPECT_TRUE(director.hasEnded());

    // A reference of our own keeps the scene alive past the shutdown, so that its state can still
    // be read afterwards.
    engine::RefPtr<engine::Scene> last(director.getRunningScene());
    translator.reset();
    bridge.reset();
    // Moves the application out and leaves the member empty, which is how the tear-down knows not
    // to finish it twice.
    engine::finishApplication(std::move(app));
    EXPECT_FALSE(last->isRunning());
    // A higher count would mean that something still holds on to the scene after the end.
    EXPECT_EQ(last->referenceCount(), 1u); // only ours is left
    EXPECT_EQ(audio->calls().back().kind, Kind::End);
    // Asked without creating it; the ordinary accessor would make a new director and hide the
    // answer.
    EXPECT_EQ(engine::Director::getInstanceIfExists(), nullptr);
}

// A start mode, the number its profile must report and the name under which the case is listed.
struct ModeStart {
    const char* name;
    StartMode mode;
    int number;
};

// Reuses the whole fixture but starts in a mode directly, so its set-up skips the tap on the menu.
class ModeStartTest : public DesktopLifecycleTest, public ::testing::WithParamInterface<ModeStart> {
protected:
    std::optional<StartMode> startMode() const override { return GetParam().mode; }
};

// The command line's mode leads loading past the menu into that mode; the way home leads to the menu.
TEST_P(ModeStartTest, LoadingLeadsIntoTheModeAskedFor) {
    ModeScene* first = modeScene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getProfile().mode, GetParam().number);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    // Long enough for the fade back to the menu, which was never shown during this start and has
    // to be built now.
    harness->stepSeconds(0.6f);
    EXPECT_NE(home(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeStartTest,
                         ::testing::Values(ModeStart{"Classic", StartMode::Classic, 1},
                                           ModeStart{"Arcade", StartMode::Arcade, 2},
                                           ModeStart{"Bomb", StartMode::Bomb, 3}),
                         [](const ::testing::TestParamInfo<ModeStart>& info) { return info.param.name; });

} // namespace
} // namespace velmora::desktop
