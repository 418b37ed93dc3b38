#include "engine/sdl/OffscreenPlatform.h"

#include "engine/base/Log.h"
#include "engine/draw/ImageCodec.h"
#include "engine/draw/TextureCache.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/sdl/ApplicationLifetime.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

} // namespace

int OffscreenPlatform::run(std::unique_ptr<Application> application, const Options& options) {
    application->initSurfaceAttributes();
    const int width = static_cast<int>(std::lround(options.frameSize.width));
    const int height = static_cast<int>(std::lround(options.frameSize.height));
    std::string whyNot;
    std::unique_ptr<gl::OffscreenRenderer> offscreen =
        gl::OffscreenRenderer::create(width, height, options.frameSize, &whyNot);
    if (!offscreen || !offscreen->surface().makeCurrent()) {
        logWarning("cannot draw offscreen: " + (whyNot.empty() ? std::string("no GL context") : whyNot));
        return 1;
    }

    Director& director = Director::getInstance();
    director.setRenderer(&offscreen->renderer());
    director.setView(View::create(options.title, options.frameSize));
    int status = 0;
    if (application->applicationDidFinishLaunching()) {
        for (int frame = 0; frame < options.frames && !director.hasEnded(); ++frame) {
            // Frames here take no real time, so pictures being decoded are waited for: a load
            // completes in the frame after it was asked for and the same run gives the same pictures.
            TextureCache::getInstance().waitForDecoding();
            director.mainLoop(kFrameTime);
            offscreen->finishFrame();
        }
        if (!options.screenshot.empty() &&
            !writePngFile(options.screenshot.string(), offscreen->surface().readPixels())) {
            logWarning("cannot write " + options.screenshot.string());
            status = 1;
        }
    } else {
        status = 1;
    }
    finishApplication(std::move(application));
    return status;
}

} // namespace engine
