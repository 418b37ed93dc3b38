#include "ArcadeTest.h"
#include "ScenePicture.h"

namespace velmora::testing {
namespace {

// Pictures of an Arcade game with a charged ball, and of rotation mode with a piece turned.
class ArcadePictureTest : public ArcadeTest {
protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        std::string whyNot;
        offscreen = engine::gl::OffscreenRenderer::create(720, 1280, {720, 1280}, &whyNot);
        if (!offscreen) {
            GTEST_SKIP() << "no offscreen GL: " << whyNot;
        }
    }
    engine::Image picture(const std::string& name) {
        return takePicture(*offscreen, scene(), "arcade_" + name, {720, 1280});
    }
    // The pixel at a point of the game layer.
    engine::Color4B pixelAt(const engine::Image& image, engine::Vec2 layerPoint) const {
        const engine::Vec2 point = scene().getGameLayer()->convertToWorldSpace(layerPoint);
        return image.pixelAt(static_cast<int>(point.x), image.height - 1 - static_cast<int>(point.y));
    }
    static int brightness(engine::Color4B c) { return c.r + c.g + c.b; }

    std::unique_ptr<engine::gl::OffscreenRenderer> offscreen;
};

TEST_F(ArcadePictureTest, AChargedBallAndRotationMode) {
    std::vector<std::string> rows = isolatedHoles();
    rows[0] = "........";
    rows[1] = "..S.....";
    rows[2] = "...5....";
    storeSave(640, boardString(rows), "1:2:1:1,19:4,9:6", 13);
    game.userData().setArcadeBestScore(1500);
    startAndSettle();
    ball().initStarCount(4);
    game.harness.step();
    const engine::Image filling = picture("filling_ball");
    ball().initStarCount(13);
    game.harness.stepSeconds(0.5f);
    ASSERT_TRUE(ball().getCountBg()->isVisible());
    const engine::Image charged = picture("charged_ball");

    tapBall();
    turn(1);
    game.harness.stepSeconds(0.3f);
    ASSERT_TRUE(tray().isRotateVisible());
    const engine::Image rotating = picture("rotation_mode");

    // The rings of rotation mode stand around the slots that hold a piece.
    const engine::Vec2 ringTop = tray().getPosition() + tray().getPosByIndex(2) + engine::Vec2{0, 80};
    EXPECT_NE(brightness(pixelAt(charged, ringTop)), brightness(pixelAt(rotating, ringTop)));
}

} // namespace
} // namespace velmora::testing
