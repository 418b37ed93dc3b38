/*
 * Checks what a sprite puts into the draw queue: the corners, colours, texture coordinates and
 * shader program that follow from its frame, anchor, transform, flip and opacity. Most tests
 * create a sprite from a named frame of the fixture's atlas, change one property, pass the sprite
 * to visit() and read the quads or commands that come back. The last test instead runs a whole
 * scene through the harness and counts the draw calls the renderer made.
 */
#include "engine/draw/Sprite.h"

#include "NodeFixture.h"

namespace engine::test {
namespace {

using SpriteTest = NodeTest;

TEST_F(SpriteTest, TakesSizeAndCentreAnchorFromItsFrame) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("tall.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("nothing.png"));
    EXPECT_FALSE(Sprite::createWithFile("/nonexistent.png"));
    EXPECT_FALSE(Sprite::createWithSpriteFrame(nullptr));

    // A frame change takes the new frame's size; an unknown name keeps the old picture.
    EXPECT_TRUE(sprite->setSpriteFrame("block.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    EXPECT_FALSE(sprite->setSpriteFrame("nothing.png"));
    EXPECT_EQ(sprite->getSpriteFrame(), SpriteFrameCache::getInstance().getSpriteFrameByName("block.png"));
}

TEST_F(SpriteTest, QuadGoesWhereAnchorAndTransformPutIt) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("tall.png");
    sprite->setPosition(100, 200);
    const DrawQueue& centred = visit(*sprite);
    ASSERT_EQ(centred.quads().size(), 1u);
    // The anchor point lands on the position, so the 8x20 quad starts at 100 - 4 = 96 and 200 - 10
    // = 190.
    EXPECT_EQ(quadBounds(centred.quads()[0]), Rect(96, 190, 8, 20));

    sprite->setAnchorPoint({0, 1});
    sprite->setScale(2);
    // With the anchor at the top left, the doubled 16x40 quad hangs below the position: y runs
    // from 200 - 40 = 160 up to 200.
    EXPECT_EQ(quadBounds(visit(*sprite).quads()[0]), Rect(100, 160, 16, 40));

    sprite->setAnchorPoint({0, 0});
    sprite->setScale(1);
    sprite->setRotation(90); // clockwise: the picture's top now points right
    const Quad rotated = visit(*sprite).quads()[0];
    // The top-left corner is (0, 20) from the lower-left anchor. A clockwise quarter turn takes
    // (x, y) to (y, -x), here (20, 0), which gives (120, 200).
    EXPECT_NEAR(rotated.tl.position.x, 120, 1e-4);
    EXPECT_NEAR(rotated.tl.position.y, 200, 1e-4);
    EXPECT_EQ(quadBounds(rotated).size, Size(20, 8));
}

TEST_F(SpriteTest, FlippingMirrorsThePictureNotTheChildren) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("block.png");
    RefPtr<Sprite> child = Sprite::createWithSpriteFrameName("block.png");
    child->setPosition(40, 0);
    sprite->addChild(child);
    sprite->setFlippedX(true);
    const DrawQueue& queue = visit(*sprite);
    ASSERT_EQ(queue.quads().size(), 2u);
    const Quad& own = queue.quads()[0];
    EXPECT_EQ(quadBounds(own), Rect(-8, -8, 16, 16));
    // Left edge now samples the picture's right column.
    const Image& pixels = atlas_->image();
    // The sample point is half a unit inside the left edge and 7.5 units below the top edge at y =
    // 8. Unflipped it would read column 0; mirrored it reads column 15, still in row 7.
    EXPECT_EQ(texelAt(pixels, own, {-7.5f, 0.5f}), positionColor(15, 7));
    // The child sits at (40, 0) from the parent's lower-left corner, unmirrored.
    EXPECT_EQ(quadBounds(queue.quads()[1]), Rect(24, -16, 16, 16));
    // The child's quad begins at x = 24 and its top is at y = 0, so this point falls in column 0,
    // row 7 of an unmirrored picture.
    EXPECT_EQ(texelAt(pixels, queue.quads()[1], {24.5f, -7.5f}), positionColor(0, 7));
}

TEST_F(SpriteTest, OpacityReachesChildrenOnlyWhenCascading) {
    RefPtr<Sprite> parent = Sprite::createWithSpriteFrameName("block.png");
    RefPtr<Sprite> child = Sprite::createWithSpriteFrameName("block.png");
    parent->addChild(child);
    parent->setOpacity(100);
    parent->setColor(Color3B{255, 128, 0});
    const DrawQueue& plain = visit(*parent);
    EXPECT_EQ(plain.quads()[0].bl.color, (Color4B{255, 128, 0, 100}));
    // Without cascading, neither the parent's colour nor its opacity touches the child.
    EXPECT_EQ(plain.quads()[1].bl.color, (Color4B{255, 255, 255, 255}));

    parent->setCascadeOpacityEnabled(true);
    // The child's own opacity is still 255, so the parent's 100 comes through unchanged.
    EXPECT_EQ(visit(*parent).quads()[1].tr.color.a, 100);

    // A fully transparent sprite is not drawn at all.
    parent->setOpacity(0);
    EXPECT_EQ(visit(*parent).quads().size(), 0u);
}

TEST_F(SpriteTest, GrayscaleOnlyWhenTheRendererHasTheProgram) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("block.png");
    EXPECT_TRUE(sprite->setGrayscale(true));
    EXPECT_TRUE(sprite->isGrayscale());
    EXPECT_EQ(visit(*sprite).commands()[0].program, ShaderProgram::Grayscale);
    EXPECT_TRUE(sprite->setGrayscale(false));
    EXPECT_EQ(visit(*sprite).commands()[0].program, ShaderProgram::Normal);

    renderer_.setProgramSupported(ShaderProgram::Grayscale, false);
    // Grayscale was switched off just before, so the refused request has to leave the sprite in
    // its normal state.
    EXPECT_FALSE(sprite->setGrayscale(true));
    EXPECT_FALSE(sprite->isGrayscale());
}

TEST_F(SpriteTest, BoardOfOneAtlasIsOneDrawCallAndSplitsAtChanges) {
    RefPtr<Scene> scene = Scene::create();
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Neighbours alternate between two frames. Both lie in the same atlas texture, so the
            // change of frame must not split the batch.
            RefPtr<Sprite> block = Sprite::createWithSpriteFrameName(column % 2 ? "block.png" : "tall.png");
            block->setPosition(40.0f + column * 82, 300.0f + row * 82);
            scene->addChild(block);
        }
    }
    harness_->runScene(scene);
    harness_->step();
    EXPECT_EQ(renderer_.drawCallsLastFrame(), 1);
    EXPECT_EQ(harness_->director().getDrawQueue().quads().size(), 64u);

    // A sprite of another texture in the middle, and one with additive blending, each break the run.
    RefPtr<Texture2D> other = Texture2D::createWithImage(solidImage(4, 4, Color4B{}));
    scene->addChild(Sprite::createWithTexture(other.get()), 0);
    scene->reorderChild(scene->getChildren().back().get(), 0);
    RefPtr<Sprite> glow = Sprite::createWithSpriteFrameName("block.png");
    glow->setBlendFunc(BlendFunc::additive());
    scene->addChild(glow);
    // This sprite matches the board's texture and blending, yet it cannot join the board's draw
    // call: it comes after the other two in drawing order, so it needs a fourth call.
    scene->addChild(Sprite::createWithSpriteFrameName("block.png"));
    harness_->step();
    EXPECT_EQ(renderer_.drawCallsLastFrame(), 4); // board, other texture, additive, normal again
}

} // namespace
} // namespace engine::test
