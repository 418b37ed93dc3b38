/*
 * Runs an application in an SDL window: it creates the window, then the renderer, lets the
 * application launch, loops until the director ends, and tears down in reverse. SDL events pass
 * through the translator to the event bridge, which is built on the director, application and
 * renderer. While the director animates, each turn polls events, serves the input hooks and paces
 * one frame. While it is stopped, the loop sleeps until an event arrives. With deterministic hooks
 * it never sleeps that way and uses a fixed time step.
 */
#include "engine/sdl/SdlPlatform.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessMemory.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/TextureCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/sdl/SdlEventTranslator.h"
#include "engine/window/ApplicationLifetime.h"
#include "engine/window/EngineEventBridge.h"
#include "engine/window/FramePacer.h"

#include <SDL.h>
#include <cstdint>
#include <thread>

namespace engine {

namespace {

// Owns the bridge, translator and pacer for one run. The bridge is declared before the translator
// because the translator is constructed with a reference to it. The hooks are held by reference
// and must outlive the loop.
class FrameLoop {
public:
    FrameLoop(SdlWindow& window, Director& director, Application& application, Renderer* renderer,
              const InputHooks& hooks, std::function<void()> frameShown)
        : window_(window), director_(director), bridge_(director, application, renderer),
          translator_(bridge_, window), pacer_(director.getAnimationInterval()), hooks_(hooks),
          frameShown_(std::move(frameShown)) {
        OutsideInput& input = bridge_.input();
        input.setObserver(hooks.observer);
        if (hooks.connect) {
            hooks.connect(input);
        }
        // A scripted feed replaces the player, so the two cannot mix in one run.
        bridge_.setTakesPlayerInput(hooks.feed == nullptr);
    }

    void run() {
        while (!director_.hasEnded()) {
            // A scripted run keeps making frames even when the director is stopped; otherwise it
            // would wait for an event that may never come.
            if (director_.isAnimating() || hooks_.isDeterministic()) {
                pollEvents();
                if (betweenFrames()) {
                    runFrame();
                }
            } else {
                waitForEvents();
            }
        }
    }

private:
    void pollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            translator_.handle(event);
        }
    }

    // Stopped: nothing is drawn and no game time passes, so sleep until something happens.
    void waitForEvents() {
        pacer_.reset();
        SDL_Event event;
        // Blocks until one event arrives; the poll after it drains what else has queued up, so a
        // burst is handled in a single turn.
        if (SDL_WaitEvent(&event)) {
            translator_.handle(event);
        }
        pollEvents();
        // Input and finished loads are still handed over while the loop is stopped.
        director_.mainLoop(0);
    }

    // False when the script has run out: the loop ends.
    bool betweenFrames() {
        OutsideInput& input = bridge_.input();
        input.deliverHeldAnswers();
        if (hooks_.feed) {
            if (hooks_.feed->finished()) {
                // Ending the director is what stops the loop in run; returning false merely skips
                // this turn's frame.
                director_.end();
                return false;
            }
            hooks_.feed->beforeFrame(input);
        }
        return true;
    }

    void runFrame() {
        // An event or the feed may have ended the director since the loop condition was checked.
        if (director_.hasEnded()) {
            return;
        }
        pacer_.setInterval(director_.getAnimationInterval());
        double dt = pacer_.beginFrame(FramePacer::Clock::now());
        // The measured time is replaced by the nominal interval and pending pictures are waited
        // for, so neither machine speed nor decoding time affects the result. The pacer still
        // begins the frame, as the sleep below depends on it.
        if (hooks_.isDeterministic()) {
            TextureCache::getInstance().waitForDecoding();
            dt = director_.getAnimationInterval();
        }
        // Taken before the main loop so that the comparison afterwards shows whether this frame
        // drew. The frameShown callback therefore runs just for pictures that were swapped in.
        const std::uint64_t drawn = director_.getDrawnFrames();
        director_.mainLoop(static_cast<float>(dt));
        // A frame that drew nothing (no scene yet, or the loop was stopped in it) keeps the last picture.
        if (director_.getDrawnFrames() != drawn) {
            window_.swapBuffers();
            if (frameShown_) {
                frameShown_();
            }
        }
        std::this_thread::sleep_until(pacer_.nextFrameAt(FramePacer::Clock::now()));
    }

    SdlWindow& window_;
    Director& director_;
    EngineEventBridge bridge_;
    SdlEventTranslator translator_;
    FramePacer pacer_;
    const InputHooks& hooks_;
    std::function<void()> frameShown_;
};

} // namespace

int SdlPlatform::run(std::unique_ptr<Application> application, Options options) {
    returnLargeBlocksWhenFreed();
    application->applicationWillLaunch();
    application->initSurfaceAttributes();
    // The application chooses its surface attributes in the call above, and they must be known
    // before the window is created.
    options.window.surface = application->getSurfaceAttributes();
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::create(options.window, error);
    if (!window) {
        logWarning(error);
        return 1;
    }
    // Made after the window exists. With no factory the director is given a null renderer, whereas
    // a factory that returns null ends the run with status 1.
    std::unique_ptr<Renderer> renderer = options.makeRenderer ? options.makeRenderer() : nullptr;
    if (options.makeRenderer && !renderer) {
        logWarning("the renderer did not start on " + window->contextKind());
        return 1;
    }

    Director& director = Director::getInstance();
    director.setRenderer(renderer.get());
    // A still scene costs a software rasteriser a full frame every 1/60 s; keep the shown picture.
    director.setSkipUnchangedFrames(true);
    // The frame size is in drawable pixels, the same unit in which the translator reports touches
    // and resizes.
    director.setView(View::create(options.window.title, window->geometry().drawable));

    int status = 0;
    if (application->applicationDidFinishLaunching()) {
        // Launching may have changed the view's title, so the window takes it over now.
        if (View* view = director.getView()) {
            SDL_SetWindowTitle(window->handle(), view->getTitle().c_str());
        }
        FrameLoop(*window, director, *application, renderer.get(), options.input,
                  std::move(options.frameShown))
            .run();
        if (options.input.atEnd) {
            options.input.atEnd();
        }
    } else {
        status = 1;
    }
    // The application goes while the renderer is still alive, then the renderer while the window
    // still exists; the window is destroyed on return.
    finishApplication(std::move(application));
    renderer.reset();
    return status;
}

} // namespace engine
