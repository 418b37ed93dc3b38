/*
 * Creates a GL context without a window and gives it a framebuffer object to draw into, then
 * copies the result to memory. Setup runs in a fixed order: shared display, client API, context,
 * current context, and only then the GL objects. All surfaces share one EGL display, while each
 * owns its context and GL objects. A setup that stops halfway is cleaned up by the destructor,
 * which therefore accepts any stage of completion.
 */
#include "engine/gl/OffscreenSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <cstring>
#include <mutex>

namespace engine::gl {

namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// The surfaceless display is opened once per process and kept: surfaces come and go, and
// terminating it would unload the driver with memory it never gives back.
class SharedDisplay {
public:
    // The lock covers both the check and the opening, so two threads cannot open the display at
    // once. A failed attempt leaves the slot empty, and the next call tries again. The reason is
    // written only on failure.
    static EGLDisplay acquire(std::string& whyNot) {
        std::lock_guard lock(mutex());
        EGLDisplay& display = slot();
        if (display == EGL_NO_DISPLAY) {
            display = open(whyNot);
        }
        return display;
    }

private:
    // Hands out a reference to the process-wide slot, so it may be used only while the mutex is
    // held.
    static EGLDisplay& slot() {
        static EGLDisplay display = EGL_NO_DISPLAY;
        return display;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static EGLDisplay open(std::string& whyNot) {
        // Asking with no display returns the client extensions, which are known before any display
        // is opened. The result is null where EGL does not support such a query.
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
            whyNot = "EGL has no surfaceless platform";
            return EGL_NO_DISPLAY;
        }
        // The entry point belongs to an extension, so it is looked up at run time instead of being
        // linked.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            whyNot = "eglGetPlatformDisplayEXT is missing";
            return EGL_NO_DISPLAY;
        }
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
            whyNot = "no surfaceless EGL display";
            return EGL_NO_DISPLAY;
        }
        return display;
    }
};

} // namespace

// Defined here so that the header needs no EGL types. The display is borrowed from SharedDisplay
// and must not be terminated by a surface; the context is owned and destroyed with it.
struct OffscreenSurface::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

std::unique_ptr<OffscreenSurface> OffscreenSurface::create(int width, int height, ContextApi api,
                                                           std::string* whyNot) {
    std::unique_ptr<OffscreenSurface> surface(new OffscreenSurface());
    std::string reason;
    // The reason goes into a local string because the caller may pass null. On failure the
    // half-built surface is destroyed on return, which releases whatever init had already made.
    if (!surface->init(width, height, api, reason)) {
        if (whyNot) {
            *whyNot = reason;
        }
        return nullptr;
    }
    return surface;
}

bool OffscreenSurface::init(int width, int height, ContextApi api, std::string& whyNot) {
    // The upper limit also bounds the read-back: 16384 * 16384 * 4 bytes is 1 GiB for the largest
    // picture.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        whyNot = "bad surface size";
        return false;
    }
    width_ = width;
    height_ = height;
    egl_ = std::make_unique<Egl>();
    egl_->display = SharedDisplay::acquire(whyNot);
    if (egl_->display == EGL_NO_DISPLAY) {
        // With no display there is nothing to release, and a null egl_ makes the destructor return
        // at once.
        egl_.reset();
        return false;
    }
    const bool desktop = api == ContextApi::DesktopCore33;
    // The bound API is per-thread state that eglCreateContext reads, so it must be chosen before
    // the context is created.
    if (!eglBindAPI(desktop ? EGL_OPENGL_API : EGL_OPENGL_ES_API)) {
        whyNot = "the wanted client API is not available";
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       desktop ? EGL_OPENGL_BIT : EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // A config is optional for a surfaceless context, so a display offering none still works.
    if (!eglChooseConfig(egl_->display, configAttributes, &config, 1, &count) || count == 0) {
        config = nullptr;
    }
    const EGLint es2[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    const EGLint core33[] = {EGL_CONTEXT_MAJOR_VERSION,
                             3,
                             EGL_CONTEXT_MINOR_VERSION,
                             3,
                             EGL_CONTEXT_OPENGL_PROFILE_MASK,
                             EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                             EGL_NONE};
    // Asking for ES 2 sets a minimum: the driver may return a later compatible version, so the
    // version has to be read from the context itself.
    egl_->context = eglCreateContext(egl_->display, config, EGL_NO_CONTEXT, desktop ? core33 : es2);
    if (egl_->context == EGL_NO_CONTEXT) {
        whyNot = "no GL context";
        return false;
    }
    // GL calls need a current context, so this comes before the first of them. With no EGL surface
    // there is no default framebuffer to draw into, hence the framebuffer object below.
    if (!eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context)) {
        whyNot = "cannot make a surfaceless context current";
        return false;
    }

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The null pointer allocates storage without filling it, so the contents are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    // The attachment survives this unbinding, and later texture calls cannot change the colour
    // target by accident.
    glBindTexture(GL_TEXTURE_2D, 0);

    // Packed depth and stencil where the context has it; a stencil-only buffer otherwise.
    glGenRenderbuffers(1, &stencilBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencilBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    // The error flag tells whether the packed format was accepted. Reading it also clears it, so a
    // refused format does not make the check at the end of this function fail.
    if (glGetError() == GL_NO_ERROR) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
    } else {
        // Gives the same renderbuffer new storage, so there is still just one object to delete.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        whyNot = "the framebuffer is not complete";
        return false;
    }
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (api == ContextApi::GlesAny && stencilBits < 8) {
        whyNot = "the framebuffer has no 8-bit stencil";
        return false;
    }
    return glGetError() == GL_NO_ERROR;
}

OffscreenSurface::~OffscreenSurface() {
    if (!egl_) {
        return;
    }
    if (egl_->context != EGL_NO_CONTEXT) {
        // Another context may be current (a newer surface); it stays current afterwards.
        const EGLContext previous = eglGetCurrentContext();
        const EGLDisplay previousDisplay = eglGetCurrentDisplay();
        const EGLSurface previousDraw = eglGetCurrentSurface(EGL_DRAW);
        const EGLSurface previousRead = eglGetCurrentSurface(EGL_READ);
        const EGLenum previousApi = eglQueryAPI();
        // GL names belong to a context, so this one must be current while they are deleted. Names
        // still 0 after an early failure are ignored by the delete calls.
        if (eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context)) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteTextures(1, &colorTexture_);
            glDeleteRenderbuffers(1, &stencilBuffer_);
        }
        // A context that is current is only marked for destruction, so it is released first to let
        // the next call really free it.
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(egl_->display, egl_->context);
        // If this surface's own context was the current one, there is nothing to restore and the
        // thread is left without a context.
        if (previous != EGL_NO_CONTEXT && previous != egl_->context) {
            eglBindAPI(previousApi);
            eglMakeCurrent(previousDisplay, previousDraw, previousRead, previous);
        }
    }
}

// Binds the framebuffer again because the binding is context state that other code may have
// changed since. Returns false, with no GL call made, when the switch fails.
bool OffscreenSurface::makeCurrent() {
    if (!egl_ || !eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context)) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

// Binds the framebuffer but does not switch contexts, so this surface's context must already be
// current. The read waits until earlier drawing commands are done.
Image OffscreenSurface::readPixels() const {
    Image image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // GL delivers the bottom row first, so rows are copied in reverse. For a picture 4 wide and 3
    // high a row is 16 bytes, and row 0 comes from row 2, at byte 32.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * row], row);
    }
    return image;
}

// Describes whichever context is current, which need not be this surface's own. A null string is
// shown as a question mark.
std::string OffscreenSurface::description() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
}

} // namespace engine::gl
