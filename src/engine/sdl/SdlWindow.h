#pragma once

#include "engine/scene/Application.h"
#include "engine/window/WindowEvents.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowConfig {
    std::string title;
    int width = 450;
    int height = 800;
    SurfaceAttributes surface;
};

// A resizable, high-DPI aware SDL window with a current OpenGL ES 2 context, or a desktop
// OpenGL 3.3 core context where ES is not offered. Vsync is asked for (adaptive first).
class SdlWindow : public WindowBinding {
public:
    // Null, with the reason in `error`, when there is no display or no usable GL context.
    static std::unique_ptr<SdlWindow> create(const WindowConfig& config, std::string& error);
    // Whether SDL reaches a window system. Without one it would quietly fall back to its offscreen
    // driver, where a window is never seen; that driver counts only when SDL_VIDEODRIVER asks for it.
    // When it answers true the video subsystem stays started, for the window to come.
    static bool displayAvailable();
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Geometry geometry() const override;
    bool captureMouse(bool on) override;

    void swapBuffers();
    bool hasVsync() const { return vsync_; }
    // "OpenGL ES 2.0" or "OpenGL 3.3 core", as the context was made.
    const std::string& contextKind() const { return contextKind_; }
    // Refresh rate of the window's display in Hz, 0 when unknown.
    int refreshRate() const;
    SDL_Window* handle() const { return window_; }

private:
    SdlWindow() = default;
    bool tryContext(const WindowConfig& config, int profile, int major, int minor);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
    std::string contextKind_;
};

} // namespace engine
