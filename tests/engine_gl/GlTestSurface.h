#pragma once

#include "engine/draw/DrawQueue.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenSurface.h"

#include <gtest/gtest.h>
#include <memory>

namespace engine::test {

// An offscreen surface and a GL renderer on it; tests skip when the machine offers no EGL device.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override { open(64, 64); }

    void open(int width, int height, gl::ContextApi api = gl::ContextApi::GlesAny) {
        renderer_.reset();
        surface_.reset();
        std::string whyNot;
        surface_ = gl::OffscreenSurface::create(width, height, api, &whyNot);
        if (!surface_) {
            GTEST_SKIP() << "no offscreen GL: " << whyNot;
        }
        renderer_ = gl::GlRenderer::create();
        ASSERT_NE(renderer_, nullptr) << surface_->description();
        renderer_->setFrameSize(width, height);
        renderer_->setDesignSize(Size(float(width), float(height)));
    }

    Image draw(const DrawQueue& queue) {
        renderer_->render(queue);
        return surface_->readPixels();
    }

    // Pixel at design point (x, y), y up, one design unit a pixel.
    static Color4B at(const Image& image, int x, int y) { return image.pixelAt(x, image.height - 1 - y); }

    std::unique_ptr<gl::OffscreenSurface> surface_;
    std::unique_ptr<gl::GlRenderer> renderer_;
};

} // namespace engine::test
