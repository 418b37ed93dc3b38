/*
 * Gives scene node tests a ready setting: a harness with its director, a null renderer, and an
 * atlas whose frames are registered by name. A test builds nodes, then calls visit to inspect the
 * emitted queue or drawCalls to count what the renderer would draw. Both fill the same queue, so
 * each call replaces the previous result.
 */
#pragma once

#include "DrawTestSupport.h"
#include "engine/draw/BitmapFont.h"
#include "engine/draw/NullRenderer.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <memory>

namespace engine::test {

// A headless Director with the null renderer, and a 64 x 64 atlas holding:
// "block.png" 16 x 16 at (0, 0), "tall.png" 8 x 20 at (16, 0) and "panel.png" 20 x 20 at (32, 0)
// (a 4-pixel border of one colour around a centre of another).
class NodeTest : public ::testing::Test {
protected:
    static constexpr Color4B kBorder{200, 0, 0, 255};
    static constexpr Color4B kCentre{0, 0, 200, 255};

    void SetUp() override {
        harness_ = std::make_unique<testing::Harness>(Size(720, 1280));
        harness_->director().setRenderer(&renderer_);
        atlas_ = Texture2D::createWithImage(makeImage(64, 64, [](int x, int y) {
            if (x >= 32 && x < 52 && y < 20) {
                // Leaves a 12 x 12 centre, columns 36..47 and rows 4..15 of the atlas.
                const bool border = x < 36 || x >= 48 || y < 4 || y >= 16;
                return border ? kBorder : kCentre;
            }
            // Wrapping at 16 keeps the colours within a byte: at most 20 + 15 * 10 = 170, where
            // column 63 unwrapped would need 650.
            return positionColor(x % 16, y % 16);
        }));
        SpriteFrameCache& frames = SpriteFrameCache::getInstance();
        frames.addSpriteFrame(SpriteFrame::create(atlas_, Rect(0, 0, 16, 16)), "block.png");
        frames.addSpriteFrame(SpriteFrame::create(atlas_, Rect(16, 0, 8, 20)), "tall.png");
        frames.addSpriteFrame(SpriteFrame::create(atlas_, Rect(32, 0, 20, 20)), "panel.png");
    }
    void TearDown() override {
        // The director was given the address of renderer_, so the harness goes first, while that
        // member still exists.
        harness_.reset();
        SpriteFrameCache::destroyInstance();
        BitmapFontCache::destroyInstance();
        TextureCache::destroyInstance();
    }

    // Emits the node's subtree as the frame would, from the root.
    const DrawQueue& visit(Node& node) {
        queue_.clear();
        node.visit(queue_, AffineTransform::identity());
        return queue_;
    }
    int drawCalls(Node& node) {
        renderer_.render(visit(node));
        return renderer_.drawCallsLastFrame();
    }

    std::unique_ptr<testing::Harness> harness_;
    NullRenderer renderer_;
    RefPtr<Texture2D> atlas_;
    DrawQueue queue_;
};

// Taking the extremes of all four corners keeps the size positive for flipped or turned quads: bl
// at x 16 and br at x 0 give x 0 and width 16.
inline Rect quadBounds(const Quad& quad) {
    const float x0 =
        std::min({quad.bl.position.x, quad.br.position.x, quad.tl.position.x, quad.tr.position.x});
    const float x1 =
        std::max({quad.bl.position.x, quad.br.position.x, quad.tl.position.x, quad.tr.position.x});
    const float y0 =
        std::min({quad.bl.position.y, quad.br.position.y, quad.tl.position.y, quad.tr.position.y});
    const float y1 =
        std::max({quad.bl.position.y, quad.br.position.y, quad.tl.position.y, quad.tr.position.y});
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace engine::test
