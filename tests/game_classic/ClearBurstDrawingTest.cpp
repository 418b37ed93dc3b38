#include "ClassicTest.h"
#include "effects/EffectNode.h"
#include "engine/draw/DrawQueue.h"

#include <map>
#include <tuple>

namespace velmora::testing {
namespace {

using QuadKey = std::tuple<float, float, float, float, const engine::Texture2D*>;

// The quads of a queue, by place and texture, however they are ordered.
std::map<QuadKey, int> quadSet(const engine::DrawQueue& queue) {
    std::map<QuadKey, int> set;
    for (const engine::DrawCommand& command : queue.commands()) {
        for (const engine::Quad& quad : queue.quadsOf(command)) {
            ++set[{quad.bl.position.x, quad.bl.position.y, quad.tr.position.x, quad.tr.position.y,
                   command.texture.get()}];
        }
    }
    return set;
}

class ClearBurstDrawingTest : public ClassicTest {};

// Bursts of a cleared row, drawn kind by kind: the same quads as burst by burst, in a few commands.
TEST_F(ClearBurstDrawingTest, BurstsDrawTheSameQuadsInAFewCommands) {
    ClassicScene& classic = startAndSettle();
    EffectNode& effects = *classic.getEffectNode();
    for (int col = 0; col < kBoardSize; ++col) {
        const ClearBlockData data{col % 7 + 1, PlaceBoard::getPosByCoord(3, col)};
        effects.playClearEffect(&data);
    }
    game.harness.stepSeconds(0.3f);

    engine::DrawQueue grouped;
    effects.visit(grouped, engine::AffineTransform());
    engine::DrawQueue treeOrder;
    effects.engine::Node::visit(treeOrder, engine::AffineTransform());
    ASSERT_GT(treeOrder.quads().size(), 8u);
    EXPECT_EQ(quadSet(grouped), quadSet(treeOrder));
    EXPECT_LE(grouped.commands().size(), 4u);
    EXPECT_GT(treeOrder.commands().size(), 8u);
}

// A four-line clear in play: the frames while its 28 bursts fly stay within a handful of draw calls.
TEST_F(ClearBurstDrawingTest, AFourLineClearStaysWithinTwentyDrawCalls) {
    std::vector<std::string> rows(8, "44......");
    rows[6] = "..444444";
    rows[7] = "..444444";
    storeSave(0, boardString(rows), "9:2,0:3,0:5");
    startAndSettle();
    const Move move = game.predict(0, {6, 0});
    ASSERT_EQ(move.lines, 4);
    game.play(move, 0);
    std::size_t most = 0;
    for (int frame = 0; frame < 90; ++frame) {
        game.harness.step();
        most = std::max(most, game.renderer.lastFrameDrawCalls().size());
    }
    EXPECT_LE(most, 20u);
}

} // namespace
} // namespace velmora::testing
