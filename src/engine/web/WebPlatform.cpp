#include "engine/web/WebPlatform.h"

#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"
#include "engine/gl/GlRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/web/WebPageEvents.h"
#include "engine/window/ApplicationLifetime.h"
#include "engine/window/EngineEventBridge.h"
#include "engine/window/FramePacer.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine {

namespace {

// An animation frame that comes this much of an interval early still runs the game's frame, so a
// display at the game's rate never skips one for jitter, while a faster display skips between.
constexpr double kEarlyFrameTolerance = 0.25;

using Clock = FramePacer::Clock;

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE createContext(const std::string& canvas, const SurfaceAttributes& surface) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE; // the page never shows through the game
    attributes.depth = surface.depthBits > 0;
    attributes.stencil = surface.stencilBits > 0;
    attributes.antialias = surface.multisampleSamples > 0;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    return emscripten_webgl_create_context(canvas.c_str(), &attributes);
}

// Everything a running game needs between animation frames. The browser calls back into it
// after run() has returned, so it lives on the heap until the game ends.
class WebRun {
public:
    WebRun(std::unique_ptr<Application> application, std::unique_ptr<Renderer> renderer,
           WebPlatform::Options options)
        : application_(std::move(application)), renderer_(std::move(renderer)), options_(std::move(options)),
          director_(Director::getInstance()), bridge_(director_, *application_, renderer_.get()),
          page_(bridge_, options_.canvasSelector), pacer_(director_.getAnimationInterval()) {}

    bool launch() {
        director_.setRenderer(renderer_.get());
        director_.setSkipUnchangedFrames(true);
        director_.setView(View::create(options_.title, page_.fitCanvas()));
        if (!application_->applicationDidFinishLaunching()) {
            return false;
        }
        if (View* view = director_.getView()) {
            emscripten_set_window_title(view->getTitle().c_str());
        }
        bridge_.syncRenderer();
        return true;
    }

    // One animation frame. Answers false once the game has ended.
    bool animationFrame() {
        if (director_.hasEnded()) {
            return false;
        }
        if (!director_.isAnimating()) {
            // Input and finished loads are still handed over while the loop is stopped.
            pacer_.reset();
            director_.mainLoop(0);
            return true;
        }
        pacer_.setInterval(director_.getAnimationInterval());
        const Clock::time_point now = Clock::now();
        const auto early = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(pacer_.interval() * kEarlyFrameTolerance));
        if (started_ && now + early < nextFrame_) {
            return true;
        }
        started_ = true;
        const double work = emscripten_get_now();
        director_.mainLoop(static_cast<float>(pacer_.beginFrame(now)));
        nextFrame_ = pacer_.nextFrameAt(now);
        if (options_.onFrameTimed) {
            options_.onFrameTimed(emscripten_get_now() - work);
        }
        return true;
    }

    // `ended`: the game ran and has ended (rather than refusing to launch).
    void finish(bool ended) {
        finishApplication(std::move(application_));
        renderer_.reset();
        if (ended && options_.onEnded) {
            options_.onEnded();
        }
    }

private:
    std::unique_ptr<Application> application_;
    std::unique_ptr<Renderer> renderer_;
    WebPlatform::Options options_;
    Director& director_;
    EngineEventBridge bridge_;
    WebPageEvents page_;
    FramePacer pacer_;
    Clock::time_point nextFrame_{};
    bool started_ = false;
};

// The one game a page runs; the browser's frame callback has nowhere else to find it.
std::unique_ptr<WebRun>& running() {
    static std::unique_ptr<WebRun> run;
    return run;
}

void onAnimationFrame() {
    std::unique_ptr<WebRun>& run = running();
    if (run && !run->animationFrame()) {
        emscripten_cancel_main_loop();
        std::unique_ptr<WebRun> ended = std::move(run);
        ended->finish(true);
    }
}

} // namespace

bool WebPlatform::run(std::unique_ptr<Application> application, Options options) {
    if (running()) {
        logWarning("a game is already running on this page");
        return false;
    }
    application->applicationWillLaunch();
    application->initSurfaceAttributes();
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        createContext(options.canvasSelector, application->getSurfaceAttributes());
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        logWarning("this browser offers no WebGL");
        return false;
    }
    std::unique_ptr<Renderer> renderer(gl::GlRenderer::create());
    if (!renderer) {
        logWarning("the renderer did not start on WebGL");
        return false;
    }
    auto run = std::make_unique<WebRun>(std::move(application), std::move(renderer), std::move(options));
    if (!run->launch()) {
        run->finish(false);
        return false;
    }
    running() = std::move(run);
    // Every animation frame; the run paces the game's own interval.
    emscripten_set_main_loop(onAnimationFrame, 0, EM_FALSE);
    return true;
}

} // namespace engine
