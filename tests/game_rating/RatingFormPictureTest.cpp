// The rating flow's forms drawn offscreen with the real GL renderer, written to the build's
// screenshots/ for looking at, and probed where selected and unselected stars and ticks differ.
#include "RatingFlowWorld.h"
#include "ScenePicture.h"
#include "engine/draw/ImageCodec.h"
#include "engine/gl/OffscreenRenderer.h"

#include <cstdlib>
#include <filesystem>

namespace velmora::testing {
namespace {

class RatingFormPictureTest : public RatingFlowTest {
protected:
    // Drawing needs a working offscreen GL context. Where none can be created the test is skipped
    // with the reason instead of failing, and the test body does not run, so it may use
    // `offscreen` without checking it.
    void SetUp() override {
        std::string whyNot;
        offscreen = engine::gl::OffscreenRenderer::create(720, 1280, {720, 1280}, &whyNot);
        if (!offscreen) {
            GTEST_SKIP() << "no offscreen GL: " << whyNot;
        }
    }

    engine::Image picture(const std::string& name) {
        return takePicture(*offscreen, scene(), "rating_" + name + ".png");
    }

    // World y grows upwards while image rows count from the top, so y is flipped: in a picture
    // 1280 high, y 0 reads row 1279. Nothing is scaled, so the picture must have the same size as
    // the design, 720 by 1280.
    static engine::Color4B pixel(const engine::Image& image, const engine::Node& form, engine::Vec2 local) {
        const engine::Vec2 point = form.convertToWorldSpace(local);
        return image.pixelAt(static_cast<int>(point.x), image.height - 1 - static_cast<int>(point.y));
    }
    // Adds up the differences of red, green and blue and leaves alpha out. For (200, 100, 0) and
    // (180, 110, 0) the result is 30.
    static int distance(engine::Color4B a, engine::Color4B b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    std::unique_ptr<engine::gl::OffscreenRenderer> offscreen;
};

TEST_F(RatingFormPictureTest, RateFormWithThreeStarsFeedbackWithTwoReasonsAndThanks) {
    RateForm& rate = open(RateForm::create(true));
    tapOn(rate, RateForm::starPosition(2));
    const engine::Image stars = picture("rate_three_stars");
    // The fifth star is unselected and serves as the reference. The fourth must look nearly the
    // same (under 30) and the first three clearly different (over 100). The space between the
    // limits leaves room for small drawing differences.
    const engine::Color4B empty = pixel(stars, rate, RateForm::starPosition(4));
    EXPECT_LT(distance(pixel(stars, rate, RateForm::starPosition(3)), empty), 30);
    for (int index = 0; index < 3; ++index) {
        EXPECT_GT(distance(pixel(stars, rate, RateForm::starPosition(index)), empty), 100)
            << "star " << index;
    }

    tapOn(rate, RateForm::kRateButtonPosition);
    // Lets the opening play to the end first, since the probes need the form at its full size.
    FeedbackForm* feedback = settledTop<FeedbackForm>();
    ASSERT_NE(feedback, nullptr);
    tapOn(*feedback, FeedbackForm::itemPosition(1));
    tapOn(*feedback, FeedbackForm::itemPosition(3));
    const engine::Image reasons = picture("feedback_two_reasons");
    // The probe lies 200 units left of the row's position, where a ticked and an unticked row
    // differ.
    const engine::Vec2 box{-200, 0};
    // Row 0 stays unticked and is the reference, so its own turn in the loop compares it with
    // itself and gives 0.
    const engine::Color4B unticked = pixel(reasons, *feedback, FeedbackForm::itemPosition(0) + box);
    for (int number = 0; number < 5; ++number) {
        const int apart =
            distance(pixel(reasons, *feedback, FeedbackForm::itemPosition(number) + box), unticked);
        if (number == 1 || number == 3) {
            EXPECT_GT(apart, 100) << "reason " << number;
        } else {
            EXPECT_LT(apart, 30) << "reason " << number;
        }
    }

    tapOn(*feedback, FeedbackForm::kButtonRowPosition + FeedbackForm::kSubmitButtonPosition);
    ThxForm* thanks = settledTop<ThxForm>();
    ASSERT_NE(thanks, nullptr);
    const engine::Image thanked = picture("thanks");
    // The title stands out from the dark panel behind it.
    EXPECT_GT(distance(pixel(thanked, *thanks, {0, 100}), pixel(thanked, *thanks, {-250, 100})), 60);
}

} // namespace
} // namespace velmora::testing
