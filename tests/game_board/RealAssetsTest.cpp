// The board, its pieces and items built from the generated atlases and particle definitions, so that
// every picture they name is found.
#include "BoardWorld.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/particles/ParticleSystem.h"
#include "modes/GameBomb.h"
#include "modes/GameStar.h"

namespace velmora::testing {
namespace {

class RealAssetsTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
        // Emptying the cache first drops the frames already in it, so a name looked up later is
        // found only if one of these five atlases holds it.
        cache.removeSpriteFrames();
        for (const char* atlas : {"Textures/game-0.plist", "Textures/game-1.plist", "Textures/game-2.plist",
                                  "Textures/common-0.plist", "Textures/common-1.plist"}) {
            // A failed load is fatal, and gtest then skips the test body, so the report names the
            // atlas instead of a long row of absent pictures.
            ASSERT_TRUE(cache.addSpriteFramesWithFile(atlas)) << atlas;
        }
    }
    void TearDown() override {
        BoardWorld::TearDown();
        // The texture cache is a singleton that outlives the fixture, so the atlas textures would
        // otherwise stay loaded for the tests that follow.
        engine::TextureCache::getInstance().removeAllTextures();
    }
};

TEST_F(RealAssetsTest, EveryPictureOfTheBoardPiecesAndItemsIsThere) {
    for (const char* name :
         {"game_block_1.png", "game_block_2.png", "game_block_3.png", "game_block_4.png", "game_block_5.png",
          "game_block_6.png", "game_block_7.png", "game_block_gray.png", "game_block_bg.png",
          "game_block_hint.png", "game_center_bg.png", "game_power_bg.png", "game_power_mask.png",
          "game_star.png", "game_bomb.png", "particle_bomb.png", "particle_collect_star1.png",
          "particle_collect_star2.png"}) {
        EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name), nullptr) << name;
    }
    engine::RefPtr<PlaceBoard> fresh = PlaceBoard::create();
    EXPECT_EQ(fresh->getChildrenCount(), 1u + 64u + 18u);
    Shape* piece = makeShape(9, 3);
    piece->createVideoBomb();
    EXPECT_TRUE(piece->isVideoBomb());
    // Both items are created even without their particle definitions, only with fewer children.
    // The counts therefore prove the files loaded: two trails under the star's particle node, and
    // a sparkle beside the bomb's picture.
    EXPECT_EQ(GameStar::create()->getParticleNode()->getChildrenCount(), 2u);
    EXPECT_EQ(GameBomb::create()->getChildrenCount(), 2u);
}

} // namespace
} // namespace velmora::testing
