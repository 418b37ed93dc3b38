#include "GlTestSurface.h"

namespace engine::test {
namespace {

using GlRendererTest = GlTest;

TEST_F(GlRendererTest, SolidRectLandsWhereItsTransformPutsIt) {
    DrawQueue queue;
    queue.addColorRect(Rect(0, 0, 10, 20), Color4B{255, 0, 0, 255}, AffineTransform::translation(30, 5));
    const Image image = draw(queue);
    EXPECT_EQ(at(image, 35, 15), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(image, 25, 15), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(at(image, 35, 30), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 1);
}

TEST_F(GlRendererTest, DesignAreaFillsTheViewportAndBarsStayClear) {
    renderer_->setDesignSize(Size(64, 32));
    renderer_->setViewport(Rect(0, 16, 64, 32)); // bars of 16 pixels above and below
    DrawQueue queue;
    queue.addColorRect(Rect(0, 0, 64, 32), Color4B{255, 255, 255, 255}, AffineTransform::identity());
    const Image image = draw(queue);
    EXPECT_EQ(at(image, 32, 8), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(at(image, 32, 17), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(at(image, 32, 46), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(at(image, 32, 56), (Color4B{0, 0, 0, 255}));
}

// The same shader source must build on a desktop core context.
TEST_F(GlRendererTest, DrawsOnADesktopCoreContextToo) {
    open(64, 64, gl::ContextApi::DesktopCore33);
    if (!surface_) {
        return;
    }
    EXPECT_EQ(renderer_->dialect(), gl::GlslDialect::Glsl330) << surface_->description();
    DrawQueue queue;
    queue.addColorRect(Rect(10, 10, 10, 10), Color4B{0, 255, 0, 255}, AffineTransform::identity());
    const Image image = draw(queue);
    EXPECT_EQ(at(image, 15, 15), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(image, 5, 5), (Color4B{0, 0, 0, 255}));
}

// Contexts that interpolate without perspective get other shaders than the ES 1.00 ones every
// other context uses; both must draw a turned, half see-through, filtered picture alike.
TEST_F(GlRendererTest, EveryEsDialectDrawsTheSamePicture) {
    Image gradient{16, 16, {}};
    for (int i = 0; i < 16 * 16; ++i) {
        gradient.pixels.insert(gradient.pixels.end(),
                               {std::uint8_t(i % 16 * 16), std::uint8_t(i / 16 * 16), 90, 255});
    }
    const RefPtr<Texture2D> texture = Texture2D::createWithImage(gradient);
    const AffineTransform turned{0.878f, 0.479f, -0.479f, 0.878f, 32, 32}; // half a radian about the middle
    DrawQueue queue;
    queue.addQuad(makeQuad(Rect(-20, -12, 40, 24), Rect(0, 0, 1, 1), Color4B{255, 200, 255, 160}, turned),
                  texture.get());
    const Image own = draw(queue);
    for (gl::GlslDialect dialect : {gl::GlslDialect::Es100, gl::GlslDialect::Es300}) {
        renderer_ = gl::GlRenderer::create(dialect);
        if (!renderer_) {
            continue; // the context does not take this dialect
        }
        renderer_->setFrameSize(64, 64);
        renderer_->setDesignSize(Size(64, 64));
        EXPECT_EQ(draw(queue).pixels, own.pixels) << static_cast<int>(dialect);
    }
}

} // namespace
} // namespace engine::test
