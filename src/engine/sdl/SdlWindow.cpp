#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <string_view>

namespace engine {

namespace {

void setSurfaceAttributes(const SurfaceAttributes& surface) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, surface.multisampleSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, surface.multisampleSamples);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

} // namespace

bool SdlWindow::displayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool available = (driver != "offscreen" && driver != "dummy") || (asked && *asked);
    // Starting the video subsystem means a round of talks with the window system; when there is
    // one, the window made next uses this start instead of another (SDL_Quit ends it).
    if (!available) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return available;
}

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowConfig& config, std::string& error) {
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // Mouse and touch are kept apart: each is read from its own events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a display: ") + SDL_GetError();
        return nullptr;
    }
    window->videoStarted_ = true;
    // EGL first: on X11 it opens the context sooner than GLX (by some 20 ms with Mesa), which
    // makes a window for itself just to learn the driver's extensions; GLX where EGL fails.
    for (const char* forceEgl : {"1", "0"}) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, forceEgl);
        if (window->tryContext(config, SDL_GL_CONTEXT_PROFILE_ES, 2, 0)) {
            window->contextKind_ = "OpenGL ES 2.0";
            break;
        }
        if (window->tryContext(config, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3)) {
            window->contextKind_ = "OpenGL 3.3 core";
            break;
        }
    }
    if (window->contextKind_.empty()) {
        error = std::string("no OpenGL ES 2 or OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    window->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return window;
}

bool SdlWindow::tryContext(const WindowConfig& config, int profile, int major, int minor) {
    SDL_GL_ResetAttributes();
    setSurfaceAttributes(config.surface);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);

    // The window is made anew for each kind: its pixel format may depend on the context kind.
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!window_) {
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

SdlWindow::~SdlWindow() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

WindowBinding::Geometry SdlWindow::geometry() const {
    int width = 0;
    int height = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GL_GetDrawableSize(window_, &pixelsWide, &pixelsHigh);
    return {{static_cast<float>(width), static_cast<float>(height)},
            {static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)}};
}

bool SdlWindow::captureMouse(bool on) {
    return SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE) == 0;
}

void SdlWindow::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

} // namespace engine
