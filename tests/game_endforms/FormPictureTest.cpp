#include "EndFormTest.h"
#include "ScenePicture.h"
#include "engine/draw/ImageCodec.h"
#include "engine/gl/OffscreenRenderer.h"
#include "forms/ReviveForm.h"
#include "forms/SettlementForm.h"

#include <algorithm>
#include <filesystem>

namespace velmora::testing {
namespace {

// The forms drawn offscreen with the real GL renderer over a bare scene, written to the build's
// screenshots/ for looking at, and probed at the trophy.
class FormPictureTest : public EndFormTest {
protected:
    void SetUp() override {
        EndFormTest::SetUp();
        std::string whyNot;
        offscreen = engine::gl::OffscreenRenderer::create(720, 1280, {720, 1280}, &whyNot);
        if (!offscreen) {
            GTEST_SKIP() << "no offscreen GL: " << whyNot;
        }
    }

    engine::Image picture(const std::string& name) {
        return takePicture(*offscreen, *scene, "form_" + name + ".png");
    }

    // The pixel at a point given relative to the form's centre.
    static engine::Color4B pixelOnForm(const engine::Image& image, engine::Vec2 offset) {
        const engine::Vec2 point = kCentre + offset;
        return image.pixelAt(static_cast<int>(point.x), image.height - 1 - static_cast<int>(point.y));
    }
    static bool isGold(engine::Color4B c) { return c.r > 150 && c.g > 90 && c.b < c.g && c.r - c.b > 60; }

    std::unique_ptr<engine::gl::OffscreenRenderer> offscreen;
};

TEST_F(FormPictureTest, TheGameOverFormWithTheTrophy) {
    open(SettlementForm::create(1250, 980));
    game.harness.stepSeconds(1.0f);
    EXPECT_TRUE(isGold(pixelOnForm(picture("settlement_trophy"), {0, 78})));
}

TEST_F(FormPictureTest, TheGameOverFormWithANewBest) {
    SettlementForm* form = open(SettlementForm::create(980, 1250));
    game.harness.step(30);
    picture("settlement_newbest_intro");
    game.harness.step(35); // "tanchu" has just revealed the scores under the animation
    ASSERT_TRUE(form->getNormalNode()->isVisible());
    picture("settlement_newbest_reveal");
    game.harness.stepSeconds(2.0f);
    ASSERT_EQ(form->getNewBestArmature()->getAnimation().currentMovement()->name, "Animation2");
    EXPECT_TRUE(isGold(pixelOnForm(picture("settlement_newbest"), {0, 78})));
}

TEST_F(FormPictureTest, TheReviveForm) {
    open(ReviveForm::create(), FORM_OPEN_SCALE);
    game.harness.stepSeconds(1.0f);
    picture("revive");
}

} // namespace
} // namespace velmora::testing
