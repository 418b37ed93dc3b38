#include "GuideRunTest.h"
#include "ScenePicture.h"
#include "engine/draw/ImageCodec.h"
#include "engine/gl/OffscreenRenderer.h"

#include <filesystem>
#include <string>

namespace velmora::test {
namespace {

// Every step of every shipped script drawn offscreen with the real GL renderer in its mode's scene, into
// the build's screenshots/ for looking at; the highlighted place is probed against the dimmed rest.
class GuidePictureTest : public GuideRunTest, public ::testing::WithParamInterface<GuidedMode> {
protected:
    void SetUp() override {
        std::string whyNot;
        offscreen = engine::gl::OffscreenRenderer::create(720, 1280, {720, 1280}, &whyNot);
        if (!offscreen) {
            GTEST_SKIP() << "no offscreen GL: " << whyNot;
        }
    }

    engine::Image picture(const std::string& name) {
        return testing::takePicture(*offscreen, scene(), "guide_" + name + ".png");
    }

    // The brightness of the picture at a point of the overlay.
    int brightness(const engine::Image& image, engine::Vec2 layerPoint) const {
        const engine::Vec2 point = onScreen(layerPoint);
        const engine::Color4B c =
            image.pixelAt(static_cast<int>(point.x), image.height - 1 - static_cast<int>(point.y));
        return c.r + c.g + c.b;
    }

    std::unique_ptr<engine::gl::OffscreenRenderer> offscreen;
};

TEST_P(GuidePictureTest, EveryStepShowsItsAreasLitAndTheRestDimmed) {
    ASSERT_TRUE(startMode(GetParam()));
    while (scene().isGuiding()) {
        const int step = stepNumber();
        // The finger half way through its first press.
        game.harness.stepSeconds(0.3f);
        const engine::Image image = picture(std::string(GetParam().name) + "_step" + std::to_string(step));
        const StepData& data = *guide()->getCurStep();
        // The board's frame in the middle of its top edge, inside the place area when it has one and
        // outside of it otherwise; the same spot at the bottom is always dimmed.
        const engine::Vec2 top = board().getPosition() + engine::Vec2{0, 4 * kCellSize - 20};
        const engine::Vec2 bottom = board().getPosition() + engine::Vec2{0, -4 * kCellSize + 20};
        const engine::Vec2 placeArea = board().getPosition() + data.placeAreaPosition;
        if (data.placeAreaSize.width > 0) {
            EXPECT_GT(brightness(image, placeArea), brightness(image, top) + 30) << "step " << step;
        }
        EXPECT_NEAR(brightness(image, top), brightness(image, bottom), 30) << "step " << step;
        EXPECT_TRUE(guide()->getFinger()->isVisible()) << "step " << step;
        playStep();
        ASSERT_TRUE(!scene().isGuiding() || stepNumber() != step) << "step " << step << " does not end";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, GuidePictureTest, ::testing::Values(kClassicMode, kArcadeMode, kBombMode),
                         [](const ::testing::TestParamInfo<GuidedMode>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace velmora::test
