/*
 * Visits composite nodes and inspects the quads and commands they leave in the draw queue, without
 * looking at a screen. Nine-slice sprites, progress bars and labels are checked for geometry,
 * opacity and how many quads they emit; clipping nodes are checked for the order of their stencil
 * commands. The fixture supplies the atlas, the renderer and the harness, while the label tests
 * add font files in a temporary directory. Creation from a missing picture or font, or from no
 * sprite, must yield a null reference.
 */
#include "FontFixture.h"
#include "NodeFixture.h"
#include "engine/actions/Actions.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/Label.h"
#include "engine/draw/NineSliceSprite.h"
#include "engine/draw/ProgressBar.h"

namespace engine::test {
namespace {

using NineSliceSpriteTest = NodeTest;
using ProgressBarTest = NodeTest;
using ClippingNodeTest = NodeTest;
using LabelTest = NodeTest;

// Quads run row by row from the bottom left, so 0, 2, 6 and 8 are corners and 4 is the centre. The
// corners stay 4 x 4 while the centre takes the rest: 300 - 8 = 292 by 100 - 8 = 92. The right
// column starts at 10 + 300 - 4 = 306.
TEST_F(NineSliceSpriteTest, CornersKeepTheirSizeAndShowTheBorder) {
    // "panel.png" is 20 x 20 with a 4-pixel border; centre (0.2, 0.2, 0.6, 0.6) cuts at the border.
    RefPtr<NineSliceSprite> panel =
        NineSliceSprite::createWithSpriteFrameName("panel.png", Rect(0.2f, 0.2f, 0.6f, 0.6f));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getContentSize(), Size(20, 20));
    panel->setPreferredSize(Size(300, 100));
    panel->setAnchorPoint({0, 0});
    panel->setPosition(10, 20);
    panel->setOpacity(77);
    const DrawQueue& queue = visit(*panel);
    ASSERT_EQ(queue.quads().size(), 9u);
    EXPECT_EQ(queue.commands().size(), 1u);
    const Image& pixels = atlas_->image();
    EXPECT_EQ(quadBounds(queue.quads()[0]), Rect(10, 20, 4, 4));    // bottom-left corner
    EXPECT_EQ(quadBounds(queue.quads()[2]), Rect(306, 20, 4, 4));   // bottom-right
    EXPECT_EQ(quadBounds(queue.quads()[6]), Rect(10, 116, 4, 4));   // top-left
    EXPECT_EQ(quadBounds(queue.quads()[8]), Rect(306, 116, 4, 4));  // top-right
    EXPECT_EQ(quadBounds(queue.quads()[4]), Rect(14, 24, 292, 92)); // centre
    EXPECT_EQ(texelAt(pixels, queue.quads()[8], {308, 118}), kBorder);
    EXPECT_EQ(texelAt(pixels, queue.quads()[4], {15, 25}), kCentre);
    // This point is one unit inside the centre's top-right corner at (306, 116), so the border
    // must not bleed in when the centre is stretched.
    EXPECT_EQ(texelAt(pixels, queue.quads()[4], {305, 115}), kCentre);
    for (const Quad& quad : queue.quads()) {
        EXPECT_EQ(quad.tr.color.a, 77);
    }
    // setContentSize stretches too, and a new frame keeps the size.
    panel->setContentSize(Size(50, 60));
    panel->setSpriteFrame("block.png");
    EXPECT_EQ(panel->getContentSize(), Size(50, 60));
}

// Without a centre rectangle there is nothing to cut, so the full picture is scaled into a single
// quad.
TEST_F(NineSliceSpriteTest, WholePictureStretchesAsOneQuad) {
    RefPtr<NineSliceSprite> mask = NineSliceSprite::createWithSpriteFrameName("panel.png");
    mask->setPreferredSize(Size(720, 1280));
    mask->setAnchorPoint({0, 0});
    const DrawQueue& queue = visit(*mask);
    ASSERT_EQ(queue.quads().size(), 1u);
    EXPECT_EQ(quadBounds(queue.quads()[0]), Rect(0, 0, 720, 1280));
    EXPECT_FALSE(NineSliceSprite::createWithSpriteFrameName("missing.png"));
}

// One row of the parameterised bar test. A zero width or height in the bounds means that no quad
// at all is expected.
struct BarCase {
    bool horizontal;
    float percent;
    Rect bounds; // in the bar's space: "tall.png" is 8 x 20, anchor (0, 0) at the origin
};

class ProgressBarGeometry : public NodeTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarGeometry, ShowsTheRightPartOfThePicture) {
    const BarCase& c = GetParam();
    RefPtr<ProgressBar> bar =
        c.horizontal ? ProgressBar::createHorizontal(Sprite::createWithSpriteFrameName("tall.png"))
                     : ProgressBar::create(Sprite::createWithSpriteFrameName("tall.png"));
    // Puts the fixed edge at the bottom and lets only the height change, so the bar fills upward.
    // The horizontal factory needs no such setup.
    if (!c.horizontal) {
        bar->setMidpoint({0.5f, 0});
        bar->setBarChangeRate({0, 1});
    }
    bar->setAnchorPoint({0, 0});
    bar->setPercentage(c.percent);
    EXPECT_EQ(bar->getContentSize(), Size(8, 20));
    const DrawQueue& queue = visit(*bar);
    // At 0 percent the bar must emit nothing rather than a quad without area, and there is no quad
    // left to inspect.
    if (c.bounds.size.width == 0 || c.bounds.size.height == 0) {
        EXPECT_TRUE(queue.quads().empty());
        return;
    }
    ASSERT_EQ(queue.quads().size(), 1u);
    const Quad& quad = queue.quads()[0];
    const Rect bounds = quadBounds(quad);
    // Compared with a tolerance because fractions of the picture are not exact in floats: 37
    // percent gives 8 * 0.37 = 2.96 wide or 20 * 0.37 = 7.4 high.
    EXPECT_NEAR(bounds.minX(), c.bounds.minX(), 1e-4);
    EXPECT_NEAR(bounds.minY(), c.bounds.minY(), 1e-4);
    EXPECT_NEAR(bounds.size.width, c.bounds.size.width, 1e-4);
    EXPECT_NEAR(bounds.size.height, c.bounds.size.height, 1e-4);
    // The shown part keeps its place in the picture: the bottom-left pixel is the picture's.
    EXPECT_EQ(texelAt(atlas_->image(), quad, {0.5f, 0.5f}), positionColor(0, 19 % 16));
}

INSTANTIATE_TEST_SUITE_P(
    Percentages, ProgressBarGeometry,
    ::testing::Values(BarCase{true, 0, Rect(0, 0, 0, 20)}, BarCase{true, 37, Rect(0, 0, 2.96f, 20)},
                      BarCase{true, 100, Rect(0, 0, 8, 20)}, BarCase{false, 0, Rect(0, 0, 8, 0)},
                      BarCase{false, 37, Rect(0, 0, 8, 7.4f)}, BarCase{false, 100, Rect(0, 0, 8, 20)}));

TEST_F(ProgressBarTest, ClampsThePercentageAndTakesTheSpritesLook) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("tall.png");
    sprite->setOpacity(128);
    RefPtr<ProgressBar> bar = ProgressBar::createHorizontal(sprite);
    bar->setPercentage(140);
    EXPECT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-3);
    EXPECT_EQ(bar->getPercentage(), 0);
    bar->setPercentage(50);
    bar->setOpacity(128);
    // The sprite's opacity multiplies with the bar's: 128 * 128 / 255 is about 64.
    EXPECT_EQ(visit(*bar).quads()[0].bl.color.a, 64);
    EXPECT_FALSE(ProgressBar::create(nullptr));
}

// The five commands are begin, mask quads, end, content quads, pop. The mask has to be complete
// before the content is drawn, and the pop brings the depth back to 0.
TEST_F(ClippingNodeTest, MaskThenContentThenPop) {
    RefPtr<Sprite> stencil = Sprite::createWithSpriteFrameName("block.png");
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0);
    clip->setInverted(true);
    clip->setPosition(100, 100);
    clip->addChild(Sprite::createWithSpriteFrameName("panel.png"));
    const DrawQueue& queue = visit(*clip);
    ASSERT_EQ(queue.commands().size(), 5u);
    EXPECT_EQ(queue.commands()[0].type, DrawCommandType::BeginStencil);
    EXPECT_TRUE(queue.commands()[0].inverted);
    EXPECT_EQ(queue.commands()[0].alphaThreshold, 0);
    EXPECT_EQ(queue.commands()[1].type, DrawCommandType::Quads);
    // The 16 x 16 block is centred on the clip's position, so it starts at 100 - 8 = 92 on both
    // axes.
    EXPECT_EQ(quadBounds(queue.quadsOf(queue.commands()[1])[0]), Rect(92, 92, 16, 16)); // in the clip's space
    EXPECT_EQ(queue.commands()[2].type, DrawCommandType::EndStencil);
    EXPECT_EQ(queue.commands()[3].type, DrawCommandType::Quads);
    EXPECT_EQ(queue.commands()[4].type, DrawCommandType::PopStencil);
    EXPECT_EQ(queue.stencilDepth(), 0);
    // Mask, content: two draw calls even though they share the atlas.
    renderer_.render(queue);
    EXPECT_EQ(renderer_.drawCallsLastFrame(), 2);
}

// With no mask the node needs no stencil commands: it either skips its children or, inverted,
// draws them plainly. A hidden stencil counts as an empty mask, hence the single quad command at
// the end.
TEST_F(ClippingNodeTest, AnEmptyMaskShowsNothingOrEverythingWhenInverted) {
    RefPtr<ClippingNode> clip = ClippingNode::create();
    clip->addChild(Sprite::createWithSpriteFrameName("block.png"));
    EXPECT_TRUE(visit(*clip).commands().empty());
    clip->setInverted(true);
    EXPECT_EQ(visit(*clip).quads().size(), 1u);
    EXPECT_EQ(visit(*clip).stencilDepth(), 0);

    RefPtr<Sprite> hidden = Sprite::createWithSpriteFrameName("block.png");
    hidden->setVisible(false);
    clip->setStencil(hidden);
    EXPECT_EQ(visit(*clip).commands().size(), 1u);
}

// The stencil is not added as a child, so the clipping node has to pass running and stopping on to
// it. The action is started before the scene runs and still finishes, as 0.2 seconds exceed its
// 0.1.
TEST_F(ClippingNodeTest, TheStencilRunsWithTheClippingNode) {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> stencil = Sprite::createWithSpriteFrameName("block.png");
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    stencil->runAction(MoveTo::create(0.1f, Vec2(50, 0)));
    scene->addChild(clip);
    harness_->runScene(scene);
    EXPECT_TRUE(stencil->isRunning());
    harness_->stepSeconds(0.2f);
    EXPECT_EQ(stencil->getPosition(), Vec2(50, 0));
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
}

class LabelFixture : public NodeTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before the font files are written.
        NodeTest::SetUp();
        dir_.writePng("mono.png", monoFontPage());
        fontPath_ = dir_.write("mono.fnt", monoFontText("mono.png"));
        std::string other = monoFontText("mono.png");
        // Replaces the 13 characters of "lineHeight=24", giving a second font that differs only in
        // line height, so a font change shows up in the label's size.
        other.replace(other.find("lineHeight=24"), 13, "lineHeight=30");
        otherFontPath_ = dir_.write("other.fnt", other);
    }
    TempDir dir_;
    std::string fontPath_;
    std::string otherFontPath_;
};

TEST_F(LabelFixture, LaysOutInItsBoxAndAppliesOpacityToEveryGlyph) {
    RefPtr<Label> label =
        Label::createWithBMFont(fontPath_, "Tap the number of stars you'd give us on a scale from 1-5.");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    label->setBMFontSize(26);
    label->setDimensions(500, 550);
    label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    EXPECT_EQ(label->getContentSize(), Size(500, 550));
    // At size 26 each character advances 13 units, so 38 fit into 500. The first line ends after
    // "us" with 37 characters, 37 * 13 = 481 wide; adding " on" would need 520.
    EXPECT_EQ(label->getLayout().lineWidths.size(), 2u);
    label->setPosition(0, -10);
    label->setOpacity(90);
    const DrawQueue& queue = visit(*label);
    // The text has 58 characters, 12 of them spaces. Spaces produce no quad, which leaves 46.
    ASSERT_EQ(queue.quads().size(), 46u);
    EXPECT_EQ(queue.commands().size(), 1u);
    for (const Quad& quad : queue.quads()) {
        EXPECT_EQ(quad.bl.color.a, 90);
    }
    // The first glyph: box left -250, centred line of 481 starts 9.5 in, glyph 1.3 right of the pen.
    EXPECT_NEAR(quadBounds(queue.quads()[0]).minX(), -250 + 9.5f + 1.3f, 1e-3);
}

TEST_F(LabelFixture, WithoutABoxTheTextSetsTheSize) {
    RefPtr<Label> label = Label::createWithBMFont(fontPath_, "123");
    EXPECT_EQ(label->getContentSize(), Size(30, 24));
    label->setString("12345");
    EXPECT_EQ(label->getContentSize(), Size(50, 24));
    label->setBMFontSize(40);
    EXPECT_EQ(label->getContentSize(), Size(100, 48));
}

// The height of 30 proves that the layout was redone with the new line height. A failed change
// returns false and leaves the previous font in use, so the three glyphs are still drawn.
TEST_F(LabelFixture, ChangesFontKeepingTheText) {
    RefPtr<Label> label = Label::createWithBMFont(fontPath_, "+12");
    EXPECT_TRUE(label->setBMFontFilePath(otherFontPath_));
    EXPECT_EQ(label->getString(), "+12");
    EXPECT_EQ(label->getBMFontFilePath(), otherFontPath_);
    EXPECT_EQ(label->getContentSize(), Size(30, 30));
    EXPECT_FALSE(label->setBMFontFilePath(dir_.file("missing.fnt")));
    EXPECT_EQ(label->getBMFontFilePath(), otherFontPath_);
    EXPECT_EQ(visit(*label).quads().size(), 3u);
    EXPECT_FALSE(Label::createWithBMFont(dir_.file("missing.fnt"), "x"));
}

} // namespace
} // namespace engine::test
