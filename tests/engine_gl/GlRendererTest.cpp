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

} // namespace
} // namespace engine::test
