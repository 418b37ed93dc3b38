#include "GuideStage.h"
#include "engine/draw/ImageCodec.h"
#include "engine/gl/OffscreenRenderer.h"

#include <filesystem>
#include <string>

namespace velmora::test {
namespace {

// Every step of every shipped script drawn offscreen with the real GL renderer over its board, into
// the build's screenshots/ for looking at; the highlighted place is probed against the dimmed rest.
class GuidePictureTest : public GuideStageTest, public ::testing::WithParamInterface<ModeLayout> {
protected:
    void SetUp() override {
        std::string whyNot;
        offscreen = engine::gl::OffscreenRenderer::create(720, 1280, {720, 1280}, &whyNot);
        if (!offscreen) {
            GTEST_SKIP() << "no offscreen GL: " << whyNot;
        }
    }

    engine::Image picture(const std::string& name) {
        engine::Image image = offscreen->renderNode(*stage);
        const std::filesystem::path directory =
            std::filesystem::path(VELMORA_RESOURCES).parent_path() / "screenshots";
        std::filesystem::create_directories(directory);
        EXPECT_TRUE(engine::writePngFile((directory / ("guide_" + name + ".png")).string(), image));
        return image;
    }

    // The brightness of the picture at a point of the overlay.
    int brightness(const engine::Image& image, engine::Vec2 layerPoint) const {
        const engine::Vec2 point = stage->onScreen(layerPoint);
        const engine::Color4B c =
            image.pixelAt(static_cast<int>(point.x), image.height - 1 - static_cast<int>(point.y));
        return c.r + c.g + c.b;
    }

    std::unique_ptr<engine::gl::OffscreenRenderer> offscreen;
};

TEST_P(GuidePictureTest, EveryStepShowsItsAreasLitAndTheRestDimmed) {
    ASSERT_TRUE(startStage(GetParam()));
    while (!stage->finished) {
        const int step = stage->stepNumber();
        // The finger half way through its first press.
        game.harness.stepSeconds(0.3f);
        const engine::Image image = picture(std::string(GetParam().name) + "_step" + std::to_string(step));
        const StepData& data = *stage->guide->getCurStep();
        // The board's frame in the middle of its top edge, inside the place area when it has one and
        // outside of it otherwise; the same spot at the bottom is always dimmed.
        const engine::Vec2 top = stage->board->getPosition() + engine::Vec2{0, 4 * kCellSize - 20};
        const engine::Vec2 bottom = stage->board->getPosition() + engine::Vec2{0, -4 * kCellSize + 20};
        const engine::Vec2 placeArea = stage->board->getPosition() + data.placeAreaPosition;
        if (data.placeAreaSize.width > 0) {
            EXPECT_GT(brightness(image, placeArea), brightness(image, top) + 30) << "step " << step;
        }
        EXPECT_NEAR(brightness(image, top), brightness(image, bottom), 30) << "step " << step;
        EXPECT_TRUE(stage->guide->getFinger()->isVisible()) << "step " << step;
        playStep();
        ASSERT_TRUE(stage->finished || stage->stepNumber() != step) << "step " << step << " does not end";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, GuidePictureTest,
                         ::testing::Values(kClassicLayout, kArcadeLayout, kBombLayout),
                         [](const ::testing::TestParamInfo<ModeLayout>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace velmora::test
