#pragma once

#include "engine/draw/Texture2D.h"

#include <memory>
#include <string>

namespace engine::gl {

// Which kind of context to ask for.
enum class ContextApi { GlesAny, DesktopCore33 };

// A GL context with no window and no display server (EGL on Mesa's surfaceless platform) rendering
// into a framebuffer object with colour and stencil attachments.
class OffscreenSurface {
public:
    // Null when no EGL device, context or complete framebuffer can be had; `whyNot` says why.
    static std::unique_ptr<OffscreenSurface>
    create(int width, int height, ContextApi api = ContextApi::GlesAny, std::string* whyNot = nullptr);
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Makes the context current on this thread and binds the framebuffer.
    bool makeCurrent();
    // The framebuffer's pixels, top row first (premultiplied, as drawn).
    Image readPixels() const;
    // The context's GL_VERSION and GL_RENDERER strings.
    std::string description() const;

private:
    struct Egl;
    OffscreenSurface() = default;
    bool init(int width, int height, ContextApi api, std::string& whyNot);

    std::unique_ptr<Egl> egl_;
    int width_ = 0;
    int height_ = 0;
    unsigned framebuffer_ = 0;
    unsigned colorTexture_ = 0;
    unsigned stencilBuffer_ = 0;
};

} // namespace engine::gl
