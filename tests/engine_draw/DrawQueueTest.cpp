/*
 * Follows quads from the draw queue into the draw calls that a renderer without graphics output
 * records. The queue merges neighbouring quads with equal state into commands, and the renderer
 * turns those into calls, splitting long runs and tracking stencil levels. Tests fill the queue,
 * render it once through the helper and then read the recorded calls, so the records are only
 * meaningful after that render. Two textures with equal pixels show that merging depends on the
 * texture object, not on its content.
 */
#include "DrawTestSupport.h"
#include "engine/draw/NullRenderer.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class DrawQueueTest : public ::testing::Test {
protected:
    void addQuads(int count, Texture2D* texture, BlendFunc blend = BlendFunc::normal(),
                  ShaderProgram program = ShaderProgram::Normal) {
        for (int i = 0; i < count; ++i) {
            queue_.addQuad(
                makeQuad(Rect(float(i), 0, 1, 1), Rect(0, 0, 1, 1), Color4B{}, AffineTransform::identity()),
                texture, blend, program);
        }
    }
    // Renders the whole queue as one frame. The details that tests read from the renderer
    // afterwards belong to this frame.
    int drawCalls() {
        renderer_.render(queue_);
        return renderer_.drawCallsLastFrame();
    }

    RefPtr<Texture2D> atlas_ = Texture2D::createWithImage(solidImage(4, 4, Color4B{}));
    RefPtr<Texture2D> other_ = Texture2D::createWithImage(solidImage(4, 4, Color4B{}));
    DrawQueue queue_;
    NullRenderer renderer_;
};

// The quads sit at different places, which does not hinder merging; only their draw state counts.
TEST_F(DrawQueueTest, QuadsOfOneAtlasMergeIntoOneDrawCall) {
    addQuads(64, atlas_.get());
    EXPECT_EQ(queue_.commands().size(), 1u);
    EXPECT_EQ(queue_.quads().size(), 64u);
    EXPECT_EQ(drawCalls(), 1);
    EXPECT_EQ(renderer_.lastFrameDrawCalls()[0].quadCount, 64u);
}

// Each group changes one thing against the group before it, so every boundary has exactly one
// cause. After the pop the state equals the one before the mask, yet the last quad cannot join the
// earlier group because order is kept.
TEST_F(DrawQueueTest, SplitsAtTextureBlendProgramAndStencilChanges) {
    addQuads(3, atlas_.get());
    addQuads(2, other_.get());                                                  // texture
    addQuads(2, other_.get(), BlendFunc::additive());                           // blend
    addQuads(2, other_.get(), BlendFunc::additive(), ShaderProgram::Grayscale); // program
    queue_.beginStencil(0, false);
    addQuads(1, other_.get(), BlendFunc::additive(), ShaderProgram::Grayscale); // the mask
    queue_.endStencil();
    addQuads(2, other_.get(), BlendFunc::additive(), ShaderProgram::Grayscale); // clipped content
    queue_.popStencil();
    addQuads(1, other_.get(), BlendFunc::additive(), ShaderProgram::Grayscale);
    EXPECT_EQ(drawCalls(), 7);

    const auto& calls = renderer_.lastFrameDrawCalls();
    std::vector<std::uint32_t> counts;
    for (const auto& call : calls) {
        counts.push_back(call.quadCount);
    }
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{3, 2, 2, 2, 1, 2, 1}));
    EXPECT_EQ(calls[0].texture, atlas_.get());
    EXPECT_EQ(calls[2].blend, BlendFunc::additive());
    EXPECT_EQ(calls[3].program, ShaderProgram::Grayscale);
    // Mask and clipped content share level 1 and differ only in the second field, which is true
    // while the mask is being written.
    EXPECT_EQ(calls[4].stencil, (StencilState{1, true, false, 0}));
    EXPECT_EQ(calls[5].stencil, (StencilState{1, false, false, 0}));
    EXPECT_EQ(calls[6].stencil, StencilState{});
    EXPECT_EQ(renderer_.lastFrameStencilResets(), (std::vector<int>{1}));
}

// The calls are outer mask, inner mask, inner content and outer content, at levels 1, 2, 2 and 1.
// Popping the inner level returns to the outer clip, not to unclipped drawing.
TEST_F(DrawQueueTest, NestedClippingUsesOneStencilLevelEach) {
    queue_.beginStencil(1, false);
    addQuads(1, atlas_.get());
    queue_.endStencil();
    queue_.beginStencil(0.5f, true);
    addQuads(1, atlas_.get());
    queue_.endStencil();
    addQuads(1, atlas_.get());
    queue_.popStencil();
    addQuads(1, atlas_.get());
    queue_.popStencil();
    queue_.popStencil(); // one pop too many is ignored
    EXPECT_EQ(queue_.stencilDepth(), 0);
    EXPECT_EQ(drawCalls(), 4);
    const auto& calls = renderer_.lastFrameDrawCalls();
    EXPECT_EQ(calls[0].stencil.level, 1);
    EXPECT_EQ(calls[1].stencil, (StencilState{2, true, true, 0.5f}));
    EXPECT_EQ(calls[2].stencil, (StencilState{2, false, true, 0.5f}));
    EXPECT_EQ(calls[3].stencil.level, 1);
    // One reset is recorded for each mask begun, and the inverted second level appears as a
    // negative number.
    EXPECT_EQ(renderer_.lastFrameStencilResets(), (std::vector<int>{1, -2}));
}

TEST_F(DrawQueueTest, ClippingDeeperThanTheStencilBitsDrawsUnclipped) {
    for (int i = 0; i < kMaxStencilLevels + 1; ++i) {
        queue_.beginStencil(1, false);
        addQuads(1, atlas_.get());
        // No level is popped here, so each round nests one deeper until the limit is passed.
        queue_.endStencil();
    }
    addQuads(1, other_.get());
    // The masks within the limit give kMaxStencilLevels calls, and the final content quad adds one
    // more. It is drawn at the deepest level available.
    EXPECT_EQ(drawCalls(), kMaxStencilLevels + 1); // the ninth mask is not drawn
    EXPECT_EQ(renderer_.lastFrameDrawCalls().back().stencil.level, kMaxStencilLevels);
}

// The queue itself keeps the run as a single command; the split happens while rendering, and the
// second call carries the 5 quads left over.
TEST_F(DrawQueueTest, VeryLongRunsSplitAtTheIndexLimit) {
    addQuads(int(kMaxQuadsPerDrawCall) + 5, atlas_.get());
    EXPECT_EQ(queue_.commands().size(), 1u);
    EXPECT_EQ(drawCalls(), 2);
    EXPECT_EQ(renderer_.lastFrameDrawCalls()[1].quadCount, 5u);
}

// Both rectangles draw with the same white texture and carry their colour in the vertices, so
// different colours still merge. The translation moves the first one's far corner from (10, 20) to
// (15, 25).
TEST_F(DrawQueueTest, ColorRectsUseOneWhiteTexture) {
    queue_.addColorRect(Rect(0, 0, 10, 20), Color4B{0, 0, 0, 128}, AffineTransform::translation(5, 5));
    queue_.addColorRect(Rect(0, 0, 1, 1), Color4B{255, 0, 0, 255}, AffineTransform::identity());
    ASSERT_EQ(queue_.commands().size(), 1u);
    const Texture2D* white = queue_.commands()[0].texture.get();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->image().pixelAt(0, 0), (Color4B{255, 255, 255, 255}));
    const Quad& quad = queue_.quads()[0];
    EXPECT_EQ(quad.bl.position, Vec2(5, 5));
    EXPECT_EQ(quad.tr.position, Vec2(15, 25));
    EXPECT_EQ(quad.tr.color, (Color4B{0, 0, 0, 128}));

    queue_.clear();
    EXPECT_TRUE(queue_.commands().empty());
    EXPECT_TRUE(queue_.quads().empty());
    queue_.addQuad(quad, nullptr); // a quad without texture is dropped
    EXPECT_TRUE(queue_.quads().empty());
}

TEST(BlendFuncTest, MapsGlConstantsFromDataFiles) {
    EXPECT_EQ(BlendFunc::fromGLConstants(770, 1), (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::One}));
    EXPECT_EQ(BlendFunc::fromGLConstants(1, 771), BlendFunc::normal());
    // One unknown factor discards the whole pair, even though the other is valid, and the normal
    // blend is used.
    EXPECT_EQ(BlendFunc::fromGLConstants(12345, 1), BlendFunc::normal());
}

} // namespace
} // namespace engine::test
