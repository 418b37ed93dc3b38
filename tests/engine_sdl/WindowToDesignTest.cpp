/*
 * Checks where a click in the window lands in design units. click() and resize() feed SDL events
 * to the translator, which passes frame pixels to the EngineEventBridge; the Director's main loop
 * then delivers the touches to a listener that records their locations. SDL counts y downwards
 * from the top, while design units count upwards from the bottom. open() must run before any
 * click, and close() may run repeatedly.
 */
#include "engine/draw/NullRenderer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/window/EngineEventBridge.h"
#include "engine/sdl/SdlEventTranslator.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

class IdleApplication : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The tests change current directly; the translator learns of it at the next size event.
class ResizableWindow : public WindowBinding {
public:
    Geometry geometry() const override { return current; }
    bool captureMouse(bool) override { return true; }
    Geometry current;
};

// The whole road of a mouse click: SDL event → frame pixels → the view's fit → a touch listener
// in the running scene, which sees design units.
class WindowToDesignTest : public ::testing::Test {
protected:
    // Builds the whole chain and may be called several times in one test, so it first takes down
    // the previous one. The geometry is set before the translator is built on the binding, and the
    // renderer is synced last, when the view and its fit are in place.
    void open(Size window, Size drawable, Size design) {
        close();
        binding.current = {window, drawable};
        Director& director = Director::getInstance();
        bridge = std::make_unique<EngineEventBridge>(director, application, &renderer);
        view = View::create("test", drawable);
        view->setDesignResolutionSize(design);
        director.setView(view);
        director.setRenderer(&renderer);
        scene = Scene::create();
        auto listener = TouchListener::create();
        listener->onTouchBegan = [this](const Touch& touch) {
            // Returning true claims the touch, without which the listener would not get its end.
            seen.push_back(touch.getLocation());
            return true;
        };
        listener->onTouchEnded = [this](const Touch& touch) { seen.push_back(touch.getLocation()); };
        director.getEventDispatcher().addListener(listener, scene.get());
        director.runWithScene(scene);
        translator = std::make_unique<SdlEventTranslator>(*bridge, binding);
        bridge->syncRenderer();
    }

    // Users go before what they use: the translator refers to the bridge and the bridge to the
    // Director, so the Director is destroyed last.
    void close() {
        translator.reset();
        bridge.reset();
        scene.reset();
        view.reset();
        Director::destroyInstance();
    }
    void TearDown() override { close(); }

    // Presses and releases at one window point and returns the design point of the press.
    Vec2 click(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        translator->handle(event);
        event.type = SDL_MOUSEBUTTONUP;
        translator->handle(event);
        // Clearing just before the loop proves that touches wait for the frame: had they been
        // delivered inside handle(), the count below would not be 2.
        seen.clear();
        Director::getInstance().mainLoop(1.0f / 60);
        EXPECT_EQ(seen.size(), 2u);
        // A missing touch gives a far-off point, so the caller's comparison fails instead of
        // reading an empty vector.
        return seen.empty() ? Vec2{-1e6f, -1e6f} : seen.front();
    }

    // The event carries no size, so the binding must hold the new geometry before the event is
    // handled.
    void resize(Size window, Size drawable) {
        binding.current = {window, drawable};
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        translator->handle(event);
    }

    IdleApplication application;
    NullRenderer renderer;
    ResizableWindow binding;
    std::unique_ptr<EngineEventBridge> bridge;
    std::unique_ptr<SdlEventTranslator> translator;
    RefPtr<View> view;
    RefPtr<Scene> scene;
    std::vector<Vec2> seen;
};

// Scaling is done in floats, so points are compared with a small tolerance.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y of (" << actual.x << ", " << actual.y << ")";
}

// Each frame has the same proportions as its design, so no bars appear. For 1080 x 1920 a click at
// (540, 480) is divided by 1.5 to (360, 320), and counting y from the bottom gives 1280 - 320 =
// 960, three quarters of the height.
TEST_F(WindowToDesignTest, PhoneFramesFillTheWholeFrame) {
    struct Case {
        Size frame;
        Size design;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, {720, 1280}, 1.5f},
        {{1080, 2340}, {720, 1560}, 1.5f},
        {{1536, 2048}, {960, 1280}, 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.width << "x" << c.frame.height);
        open(c.frame, c.frame, c.design);
        EXPECT_FLOAT_EQ(view->getScale(), c.scale);
        EXPECT_EQ(view->getViewport(), Rect(0, 0, c.frame.width, c.frame.height));
        EXPECT_EQ(view->getVisibleSize(), c.design);
        expectNear(click(0, 0), {0, c.design.height});
        expectNear(click(static_cast<int>(c.frame.width), static_cast<int>(c.frame.height)),
                   {c.design.width, 0});
        expectNear(click(static_cast<int>(c.frame.width / 2), static_cast<int>(c.frame.height / 4)),
                   {c.design.width / 2, c.design.height * 0.75f});
    }
}

// At 450 pixels for 720 units the scale is 0.625, so (45, 80) becomes 72 across and 128 down,
// which is 1280 - 128 = 1152 up. With doubled pixels both the click and the scale double, and the
// result stays.
TEST_F(WindowToDesignTest, SmallAndHighDpiWindowsMapToTheSameDesignPoint) {
    open({450, 800}, {450, 800}, {720, 1280});
    expectNear(click(225, 400), {360, 640});
    expectNear(click(45, 80), {72, 1152});

    resize({450, 800}, {900, 1600}); // the window moved to a display with twice the pixels
    expectNear(click(225, 400), {360, 640});
    expectNear(click(45, 80), {72, 1152});
    EXPECT_EQ(renderer.viewport(), Rect(0, 0, 900, 1600));
}

TEST_F(WindowToDesignTest, AResizedWindowShowsAllOfTheDesignBetweenBars) {
    open({450, 800}, {450, 800}, {720, 1280});

    // The smaller of 900 / 720 and 800 / 1280 wins, 0.625. The design is then 450 pixels wide,
    // which leaves (900 - 450) / 2 = 225 on each side.
    resize({900, 800}, {900, 800}); // wider: bars left and right, 0.625 pixels a unit
    EXPECT_FLOAT_EQ(view->getScale(), 0.625f);
    EXPECT_EQ(view->getViewport(), Rect(225, 0, 450, 800));
    EXPECT_EQ(renderer.viewport(), Rect(225, 0, 450, 800));
    expectNear(click(225, 0), {0, 1280});
    expectNear(click(450, 400), {360, 640});
    // (100 - 225) / 0.625 = -200: touches in a bar are delivered, not dropped or clamped.
    expectNear(click(100, 400), {-200, 640}); // in the bar: outside the design area

    // Now the width limits the scale, again to 0.625, and the bars are (1000 - 800) / 2 = 100
    // high.
    resize({450, 1000}, {450, 1000}); // taller: bars above and below
    EXPECT_EQ(view->getViewport(), Rect(0, 100, 450, 800));
    expectNear(click(225, 500), {360, 640});
    expectNear(click(0, 100), {0, 1280});
    EXPECT_EQ(view->getDesignResolutionSize(), Size(720, 1280));
}

} // namespace
} // namespace engine
