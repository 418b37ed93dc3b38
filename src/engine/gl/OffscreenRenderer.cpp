/*
 * Ties an offscreen GL context to a renderer and turns a draw queue or node tree into an image. A
 * tree is first visited into a queue, which is then drawn into the surface's framebuffer and read
 * back. Drawing and finishing first switch to the surface's own context, since another one may
 * have become current in between.
 */
#include "engine/gl/OffscreenRenderer.h"

#include "engine/draw/ImageCodec.h"
#include "engine/scene/Node.h"

#include <GLES2/gl2.h>

namespace engine::gl {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int widthPixels, int heightPixels,
                                                             Size designSize, std::string* whyNot) {
    std::unique_ptr<OffscreenRenderer> offscreen(new OffscreenRenderer());
    offscreen->surface_ = OffscreenSurface::create(widthPixels, heightPixels, ContextApi::GlesAny, whyNot);
    if (!offscreen->surface_) {
        return nullptr;
    }
    // The surface has left its new context current, and the renderer needs that to build its
    // programs.
    offscreen->renderer_ = GlRenderer::create();
    if (!offscreen->renderer_) {
        if (whyNot) {
            *whyNot = "the shader programs do not build";
        }
        return nullptr;
    }
    offscreen->renderer_->setFrameSize(widthPixels, heightPixels);
    offscreen->renderer_->setDesignSize(designSize);
    return offscreen;
}

OffscreenRenderer::~OffscreenRenderer() {
    // The renderer gives its GL objects back in its own context.
    if (surface_ && surface_->makeCurrent()) {
        renderer_.reset();
    }
}

Image OffscreenRenderer::render(const DrawQueue& queue) {
    surface_->makeCurrent();
    renderer_->render(queue);
    return surface_->readPixels();
}

void OffscreenRenderer::finishFrame() {
    surface_->makeCurrent();
    glFinish();
}

Image OffscreenRenderer::renderNode(Node& root) {
    DrawQueue queue;
    // Starting from the identity places the root without the transforms of any parents it has.
    root.visit(queue, AffineTransform::identity());
    return render(queue);
}

bool OffscreenRenderer::renderNodeToPng(Node& root, const std::string& path) {
    return writePngFile(path, renderNode(root));
}

} // namespace engine::gl
