#include "engine/sdl/OffscreenPlatform.h"

#include "engine/base/Log.h"
#include "engine/draw/ImageCodec.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenSurface.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/sdl/ApplicationLifetime.h"
#include "engine/sdl/RendererFit.h"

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
    std::unique_ptr<gl::OffscreenSurface> surface =
        gl::OffscreenSurface::create(width, height, gl::ContextApi::GlesAny, &whyNot);
    if (!surface || !surface->makeCurrent()) {
        logWarning("cannot draw offscreen: " + (whyNot.empty() ? std::string("no GL context") : whyNot));
        return 1;
    }
    std::unique_ptr<gl::GlRenderer> renderer = gl::GlRenderer::create();
    if (!renderer) {
        logWarning("cannot draw offscreen: the GL renderer did not start");
        return 1;
    }

    Director& director = Director::instance();
    director.setRenderer(renderer.get());
    director.setView(View::create(options.title, options.frameSize));
    int status = 0;
    if (application->applicationDidFinishLaunching()) {
        for (int frame = 0; frame < options.frames && !director.hasEnded(); ++frame) {
            if (View* view = director.getView()) {
                fitRendererToView(*renderer, *view);
            }
            director.mainLoop(kFrameTime);
        }
        if (!options.screenshot.empty() &&
            !writePngFile(options.screenshot.string(), surface->readPixels())) {
            logWarning("cannot write " + options.screenshot.string());
            status = 1;
        }
    } else {
        status = 1;
    }
    finishApplication(std::move(application));
    renderer.reset();
    return status;
}

} // namespace engine
