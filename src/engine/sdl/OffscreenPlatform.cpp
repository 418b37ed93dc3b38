/*
 * Runs an application to its end without a window, in a fixed order: launch hooks, renderer, view,
 * input, frames, optional screenshot, teardown. The renderer is either an offscreen GL one or a
 * null one, and the director is given it before the view and before the application finishes
 * launching. The frame loop passes the same time step each time, so game time depends on the frame
 * count and not on the clock.
 */
#include "engine/sdl/OffscreenPlatform.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessMemory.h"
#include "engine/draw/ImageCodec.h"
#include "engine/draw/NullRenderer.h"
#include "engine/draw/TextureCache.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/window/ApplicationLifetime.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// Frames here take no real time, so pictures being decoded are waited for: a load completes in the
// frame after it was asked for and the same run gives the same pictures.
void runFrames(Director& director, OutsideInput& input, const OffscreenPlatform::Options& options,
               gl::OffscreenRenderer* offscreen) {
    InputFeed* feed = options.input.feed;
    // Whichever comes first ends the run: the frame limit, the director ending, or a finished
    // feed.
    for (int frame = 0; frame < options.frames && !director.hasEnded(); ++frame) {
        input.deliverHeldAnswers();
        if (feed) {
            // Asked before the feed acts, so a feed that is finished from the start runs no frame
            // at all.
            if (feed->finished()) {
                break;
            }
            feed->beforeFrame(input);
        }
        TextureCache::getInstance().waitForDecoding();
        director.mainLoop(kFrameTime);
        if (offscreen) {
            offscreen->finishFrame();
        }
    }
}

} // namespace

int OffscreenPlatform::run(std::unique_ptr<Application> application, const Options& options) {
    returnLargeBlocksWhenFreed();
    application->applicationWillLaunch();
    application->initSurfaceAttributes();
    // Rounded, not truncated: a width of 449.6 gives a 450 pixel surface.
    const int width = static_cast<int>(std::lround(options.frameSize.width));
    const int height = static_cast<int>(std::lround(options.frameSize.height));
    std::unique_ptr<gl::OffscreenRenderer> offscreen;
    NullRenderer nullRenderer;
    Director& director = Director::getInstance();
    if (options.draw) {
        std::string whyNot;
        offscreen = gl::OffscreenRenderer::create(width, height, options.frameSize, &whyNot);
        if (!offscreen || !offscreen->surface().makeCurrent()) {
            // The reason is empty when creation gave none, for instance when the surface was made
            // but could not be made current, hence the fallback text.
            logWarning("cannot draw offscreen: " + (whyNot.empty() ? std::string("no GL context") : whyNot));
            return 1;
        }
        director.setRenderer(&offscreen->renderer());
    } else {
        director.setRenderer(&nullRenderer);
    }
    director.setView(View::create(options.title, options.frameSize));

    OutsideInput input(director, *application);
    input.setObserver(options.input.observer);
    // Connected before the application finishes launching, so whatever the hook sets up on the
    // input is already in place during launch.
    if (options.input.connect) {
        options.input.connect(input);
    }
    int status = 0;
    if (application->applicationDidFinishLaunching()) {
        runFrames(director, input, options, offscreen.get());
        if (options.input.atEnd) {
            options.input.atEnd();
        }
        // The pixels have to be read before the teardown below. A failed write changes the exit
        // status but the teardown still runs.
        if (offscreen && !options.screenshot.empty() &&
            !writePngFile(options.screenshot.string(), offscreen->surface().readPixels())) {
            logWarning("cannot write " + options.screenshot.string());
            status = 1;
        }
    } else {
        status = 1;
    }
    // Also destroys the director, before the renderers go.
    finishApplication(std::move(application), options.keepTextures && !options.draw);
    return status;
}

} // namespace engine
