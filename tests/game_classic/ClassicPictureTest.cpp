#include "ClassicTest.h"
#include "ScenePicture.h"

#include <cstdlib>

namespace velmora::testing {
namespace {

// Pictures of a Classic game drawn offscreen with the real GL renderer, written to the build's
// screenshots/ for looking at, and probed at a few cells.
class ClassicPictureTest : public ClassicTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    ClassicPictureTest() : ClassicTest(GetParam()) {}

    void SetUp() override {
        ClassicTest::SetUp();
        std::string whyNot;
        const engine::Size size = GetParam();
        offscreen = engine::gl::OffscreenRenderer::create(static_cast<int>(size.width),
                                                          static_cast<int>(size.height), size, &whyNot);
        if (!offscreen) {
            GTEST_SKIP() << "no offscreen GL: " << whyNot;
        }
    }

    engine::Image picture(const std::string& name) {
        return takePicture(*offscreen, scene(), "classic_" + name, GetParam());
    }

    // The pixel at the centre of a board cell.
    engine::Color4B cellPixel(const engine::Image& image, int row, int col) const {
        const engine::Vec2 point =
            scene().getPlaceBoard()->convertToWorldSpace(PlaceBoard::getPosByCoord(row, col));
        return image.pixelAt(static_cast<int>(point.x), image.height - 1 - static_cast<int>(point.y));
    }

    static int saturation(engine::Color4B c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
    static int distance(engine::Color4B a, engine::Color4B b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    std::unique_ptr<engine::gl::OffscreenRenderer> offscreen;
};

TEST_P(ClassicPictureTest, AGameInProgressAndALostGame) {
    std::vector<std::string> rows = isolatedHoles();
    rows[0] = "..1.2345";
    rows[1] = "..6712.3";
    rows[2] = ".1234567";
    storeSave(480, boardString(rows), "0:1,9:4,18:2");
    game.userData().setClassicBestScore(1250);
    startAndSettle();
    game.play(game.predict(0, {3, 3}));

    const engine::Image playing = picture("in_progress");
    const engine::Color4B empty = cellPixel(playing, 1, 6);
    for (int col = 1; col < 8; ++col) {
        const engine::Color4B block = cellPixel(playing, 2, col);
        EXPECT_GT(distance(block, empty), 60) << "column " << col;
        EXPECT_GT(saturation(block), 40) << "column " << col;
    }
    EXPECT_GT(saturation(cellPixel(playing, 3, 3)), 40);

    // The square fits only in the top left corner; afterwards nothing does.
    game.play(game.predict(1, {0, 0}), 0);
    ASSERT_TRUE(scene().isGameOver());
    game.harness.stepSeconds(3.0f);
    const engine::Image lost = picture("lost");
    for (int col = 1; col < 8; ++col) {
        EXPECT_LT(saturation(cellPixel(lost, 2, col)), 30) << "column " << col;
    }
}

// A piece held over placed blocks of its own colour: a light rim shows between its blocks and theirs.
TEST_P(ClassicPictureTest, AHeldPieceStandsOutOverPlacedBlocks) {
    // Full of blocks of the piece's colour but for the top left corner, where the square fits.
    std::vector<std::string> rows(8, "33333333");
    rows[0] = "..333.33";
    rows[1] = "..33.333";
    rows[5] = "333.3333";
    storeSave(480, boardString(rows), "9:3,0:1,0:2");
    startAndSettle();
    const engine::Vec2 from = game.slotPoint(0);
    const engine::Vec2 over = game.dropPoint(0, {3, 2});
    game.harness.touchDown(from);
    game.harness.step(10);
    game.harness.touchMove(over);
    game.harness.step(2);
    ASSERT_TRUE(scene().getTouchBoard()->getShape(0)->isLifted());
    const engine::Image held = picture("held_piece");

    // Just outside the held square's top-left block, where without the rim a placed block shows.
    const Shape& shape = *scene().getTouchBoard()->getShape(0);
    const engine::Vec2 corner =
        shape.convertToWorldSpace(shape.getBlocks()[0]->getPosition()) + engine::Vec2{-36, 0};
    const engine::Color4B rim =
        held.pixelAt(static_cast<int>(corner.x), held.height - 1 - static_cast<int>(corner.y));
    EXPECT_GT(rim.r + rim.g + rim.b, 3 * 150) << "no light rim round the held piece";

    // Let go over placed blocks, it flies back to its slot without its shadow.
    game.harness.touchUp(over);
    game.harness.stepSeconds(0.3f);
    EXPECT_FALSE(scene().getTouchBoard()->getShape(0)->isLifted());
}

// The design area keeps 720 x 1280 and grows with the screen: a phone of 16:9, a tall phone and a
// tablet.
INSTANTIATE_TEST_SUITE_P(Screens, ClassicPictureTest,
                         ::testing::Values(engine::Size{720, 1280}, engine::Size{720, 1560},
                                           engine::Size{960, 1280}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

} // namespace
} // namespace velmora::testing
