#include "GlTestSurface.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/ImageCodec.h"
#include "engine/draw/NineSliceSprite.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextureCache.h"
#include "engine/scene/Director.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace engine::test {
namespace {

Image solid(int width, int height, Color4B color) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
    }
    return image;
}

// Top half red, bottom half blue.
Image redOverBlue(int size) {
    Image image = solid(size, size, Color4B{0, 0, 255, 255});
    for (int i = 0; i < size * size / 2; ++i) {
        image.pixels[i * 4 + 0] = 255;
        image.pixels[i * 4 + 2] = 0;
    }
    return image;
}

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

class GlNodeTest : public GlTest {
protected:
    void TearDown() override {
        TextureCache::destroyInstance();
        Director::destroyInstance();
    }

    Image drawNode(Node& node) {
        DrawQueue queue;
        node.visit(queue, AffineTransform::identity());
        return draw(queue);
    }

    RefPtr<Sprite> sprite(const Image& image) {
        textures_.push_back(Texture2D::createWithImage(image));
        return Sprite::createWithTexture(textures_.back().get());
    }

    std::vector<RefPtr<Texture2D>> textures_;
};

TEST_F(GlNodeTest, SpriteColourLandsWhereAnchorAndTransformPutIt) {
    RefPtr<Sprite> s = sprite(redOverBlue(10));
    s->setAnchorPoint({0, 1});
    s->setPosition(20, 40);
    s->setScale(2); // covers x 20..40, y 20..40; its top half red
    const Image image = drawNode(*s);
    EXPECT_EQ(at(image, 30, 35), kRed);
    EXPECT_EQ(at(image, 30, 25), kBlue);
    EXPECT_EQ(at(image, 21, 39), kRed);
    EXPECT_EQ(at(image, 39, 21), kBlue);
    EXPECT_EQ(at(image, 18, 30), kBlack);
    EXPECT_EQ(at(image, 42, 30), kBlack);
    EXPECT_EQ(at(image, 30, 42), kBlack);
    EXPECT_EQ(at(image, 30, 18), kBlack);

    // Rotated a quarter turn clockwise about its centre: the red half now lies on the right.
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(32, 32);
    s->setRotation(90);
    const Image turned = drawNode(*s);
    EXPECT_EQ(at(turned, 38, 32), kRed);
    EXPECT_EQ(at(turned, 26, 32), kBlue);
}

TEST_F(GlNodeTest, DesignUnitsAreScaledOntoTheFrame) {
    renderer_->setDesignSize(Size(128, 128)); // two design units a pixel
    RefPtr<Sprite> s = sprite(solid(4, 4, kWhite));
    s->setAnchorPoint({0, 0});
    s->setPosition(64, 64);
    s->setScale(8); // 64..96 in design units: pixels 32..48
    const Image image = drawNode(*s);
    EXPECT_EQ(at(image, 40, 40), kWhite);
    EXPECT_EQ(at(image, 30, 40), kBlack);
    EXPECT_EQ(at(image, 50, 40), kBlack);
}

TEST_F(GlNodeTest, OpacityBlendsOverWhatIsBelow) {
    RefPtr<Sprite> s = sprite(solid(64, 64, kWhite));
    s->setAnchorPoint({0, 0});
    s->setOpacity(128);
    s->setColor(Color3B{255, 0, 0});
    const Color4B c = at(drawNode(*s), 10, 10);
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
}

TEST_F(GlNodeTest, GreySpriteHasEqualChannels) {
    RefPtr<Sprite> colourful = sprite(redOverBlue(16));
    colourful->setAnchorPoint({0, 0});
    colourful->setScale(2);
    RefPtr<Sprite> grey = sprite(redOverBlue(16));
    grey->setAnchorPoint({0, 0});
    grey->setPosition(32, 0);
    grey->setScale(2);
    ASSERT_TRUE(grey->setGrayscale(true));
    RefPtr<Node> root = Node::create();
    root->addChild(colourful);
    root->addChild(grey);
    const Image image = drawNode(*root);
    EXPECT_EQ(at(image, 10, 24), kRed);
    for (const int y : {8, 24}) {
        const Color4B c = at(image, 48, y);
        EXPECT_EQ(c.r, c.g) << y;
        EXPECT_EQ(c.g, c.b) << y;
        EXPECT_GT(c.r, 0);
    }
    // Red and blue have different brightness.
    EXPECT_NE(at(image, 48, 8).r, at(image, 48, 24).r);
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 2);
}

// A full-screen white overlay clipped by a 20 x 20 stencil in the middle.
RefPtr<ClippingNode> overlay(RefPtr<Sprite> stencil, RefPtr<Sprite> content, bool inverted, float threshold) {
    stencil->setPosition(32, 32);
    content->setAnchorPoint({0, 0});
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setInverted(inverted);
    clip->setAlphaThreshold(threshold);
    clip->addChild(content);
    return clip;
}

TEST_F(GlNodeTest, InvertedClippingLeavesAHoleWhereItsStencilIs) {
    RefPtr<NineSliceSprite> dim = NineSliceSprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(Texture2D::createWithImage(solid(4, 4, kWhite))).get());
    dim->setPreferredSize(Size(64, 64));
    RefPtr<Sprite> content = dim;
    RefPtr<ClippingNode> clip = overlay(sprite(solid(20, 20, kWhite)), content, true, 0);
    const Image image = drawNode(*clip);
    EXPECT_EQ(at(image, 32, 32), kBlack); // the hole
    EXPECT_EQ(at(image, 23, 32), kBlack);
    EXPECT_EQ(at(image, 20, 32), kWhite);
    EXPECT_EQ(at(image, 5, 5), kWhite);
    EXPECT_EQ(at(image, 60, 60), kWhite);

    // Not inverted, the same stencil shows the overlay only inside.
    clip->setInverted(false);
    const Image inside = drawNode(*clip);
    EXPECT_EQ(at(inside, 32, 32), kWhite);
    EXPECT_EQ(at(inside, 5, 5), kBlack);
}

TEST_F(GlNodeTest, AlphaThresholdCutsTheMaskToThePicture) {
    // A stencil picture whose left half is transparent.
    Image half = solid(20, 20, kWhite);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) {
            std::fill_n(&half.pixels[(y * 20 + x) * 4], 4, 0);
        }
    }
    RefPtr<ClippingNode> clip = overlay(sprite(half), sprite(solid(64, 64, kRed)), false, 0);
    const Image cut = drawNode(*clip);
    EXPECT_EQ(at(cut, 28, 32), kBlack); // transparent part of the stencil
    EXPECT_EQ(at(cut, 36, 32), kRed);

    clip->setAlphaThreshold(1); // every drawn pixel of the stencil counts
    const Image whole = drawNode(*clip);
    EXPECT_EQ(at(whole, 28, 32), kRed);
    EXPECT_EQ(at(whole, 10, 10), kBlack);
}

TEST_F(GlNodeTest, NestedClippingShowsTheIntersection) {
    RefPtr<Sprite> outerStencil = sprite(solid(40, 10, kWhite)); // x 12..52, y 27..37
    RefPtr<ClippingNode> outer = overlay(outerStencil, sprite(solid(1, 1, kBlack)), false, 1);
    RefPtr<Sprite> innerStencil = sprite(solid(10, 40, kWhite)); // x 27..37, y 12..52
    RefPtr<ClippingNode> inner = overlay(innerStencil, sprite(solid(64, 64, kBlue)), false, 1);
    outer->addChild(inner);
    const Image image = drawNode(*outer);
    EXPECT_EQ(at(image, 32, 32), kBlue);
    EXPECT_EQ(at(image, 15, 32), kBlack); // only the outer stencil
    EXPECT_EQ(at(image, 32, 15), kBlack); // only the inner stencil
    // After the clipping ends, drawing is unclipped again.
    RefPtr<Node> root = Node::create();
    root->addChild(outer);
    RefPtr<Sprite> after = sprite(solid(4, 4, kWhite));
    after->setPosition(5, 5);
    root->addChild(after);
    EXPECT_EQ(at(drawNode(*root), 5, 5), kWhite);
}

TEST_F(GlNodeTest, TexturesSurviveANewContext) {
    RefPtr<Sprite> s = sprite(solid(8, 8, kRed));
    s->setPosition(32, 32);
    EXPECT_EQ(at(drawNode(*s), 32, 32), kRed);
    open(64, 64);
    EXPECT_EQ(at(drawNode(*s), 32, 32), kRed);
}

// An atlas read from a file is the bulk of the game's memory: once on the GPU its pixels go, and a new
// context reads the file again. A picture made in memory has nothing to read again and keeps them.
TEST_F(GlNodeTest, PicturesFromFilesLetTheirPixelsGoAndAreReadAgainForANewContext) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmora-gl-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(writePngFile(file.string(), solid(8, 8, kRed)));
    const RefPtr<Texture2D> fromFile = TextureCache::getInstance().addImage(file.string());
    ASSERT_TRUE(fromFile);
    RefPtr<Sprite> shown = Sprite::createWithTexture(fromFile.get());
    shown->setPosition(32, 32);
    RefPtr<Sprite> made = sprite(solid(8, 8, kBlue));
    made->setPosition(10, 10);
    RefPtr<Node> root = Node::create();
    root->addChild(shown);
    root->addChild(made);

    Image image = drawNode(*root);
    EXPECT_EQ(at(image, 32, 32), kRed);
    EXPECT_FALSE(fromFile->hasPixels());
    EXPECT_TRUE(textures_.back()->hasPixels());

    open(64, 64);
    image = drawNode(*root);
    EXPECT_EQ(at(image, 32, 32), kRed);
    EXPECT_EQ(at(image, 10, 10), kBlue);
    EXPECT_EQ(fromFile->pixelsWide(), 8);

    // Gone from the disk: a new context leaves it out, and the rest still draws.
    std::filesystem::remove(file);
    open(64, 64);
    image = drawNode(*root);
    EXPECT_EQ(at(image, 32, 32), kBlack);
    EXPECT_EQ(at(image, 10, 10), kBlue);
}

} // namespace
} // namespace engine::test
