/*
 * Plays the Bomb mode in a headless game and checks its chains of explosions, its score
 * submission, the bombs in new groups, the replay and a rendered picture. Most tests store a board
 * and a tray as strings, start the scene so that it resumes them, and then play a move predicted
 * beforehand. The board, the message bus, the settings and the host calls then show the result.
 * Stored games must be in place before the scene starts, since it reads them while starting.
 */
#include "ModeTest.h"
#include "ScenePicture.h"
#include "TempDir.h"
#include "effects/EffectNode.h"
#include "engine/skeletal/Armature.h"
#include "modes/BombScene.h"

namespace velmora::testing {
namespace {

using HeadlessBomb = HeadlessMode<BombScene>;

class BombTest : public ModeTest<BombScene> {
protected:
    // The explosion animations the effect node plays at the moment.
    std::vector<engine::Vec2> explosionsShown() const {
        // The effect node can hold other children, so a child counts only if it is an armature and
        // carries the explosion's name. The order of the children is kept, which lets a caller
        // take the latest from the back.
        std::vector<engine::Vec2> positions;
        for (const engine::RefPtr<engine::Node>& child : scene().getEffectNode()->getChildren()) {
            const auto* armature = dynamic_cast<const engine::Armature*>(child.get());
            if (armature && armature->getArmatureName() == EffectNode::kBoomArmature) {
                positions.push_back(armature->getPosition());
            }
        }
        return positions;
    }
};

// The single block completes row 7, whose bomb at (7, 1) clears its neighbours 0.2 s after it dies;
// one of them is the bomb at (6, 2), which clears its own 0.2 s later.
TEST_F(BombTest, AChainOfTwoBombsExplodesTwiceTwelveFramesApart) {
    // The bomb at (7, 1) reaches (6, 0), (6, 1) and (6, 2). The bomb at (6, 2) then takes (5, 1)
    // to (5, 3) and (6, 3). The blocks at (4, 0), (5, 4) and (6, 4) lie one cell too far away and
    // must survive.
    storeSave(0,
              boardString({"........", "........", "........", "........", "3.......", ".3333...", "33B33...",
                           ".B333333"}),
              "0:1,9:2,-1:-1");
    startAndSettle();
    const Move move = game.predict(0, {7, 0});
    ASSERT_EQ(move.lines, 1);
    game.play(move, 0);
    // The board holds the result of the whole chain already, before the loop below steps through
    // the explosions.
    EXPECT_EQ(scene().getPlaceBoard()->getSaveStr(),
              boardString({"........", "........", "........", "........", "3.......", "....3...", "....3...",
                           "........"}));

    std::vector<std::vector<engine::Vec2>> shownAtExplosion;
    std::size_t seen = 0;
    for (int frame = 0; frame < 120; ++frame) {
        game.harness.step();
        // One snapshot is taken for each frame in which the count grows. Two explosions in the
        // same frame would leave a single snapshot and fail the size check below.
        if (game.bus->ofType(MSG_BOMB_EXPLODED).size() > seen) {
            seen = game.bus->ofType(MSG_BOMB_EXPLODED).size();
            shownAtExplosion.push_back(explosionsShown());
        }
    }
    const std::vector<Posted> explosions = game.bus->ofType(MSG_BOMB_EXPLODED);
    ASSERT_EQ(explosions.size(), 2u);
    // At 60 frames a second, 12 frames are the 0.2 s between a bomb's death and its effect.
    EXPECT_EQ(explosions[1].frame - explosions[0].frame, 12u);
    ASSERT_EQ(shownAtExplosion.size(), 2u);
    EXPECT_EQ(shownAtExplosion[0], (std::vector<engine::Vec2>{PlaceBoard::getPosByCoord(7, 1)}));
    // The first animation may still be playing in this frame, so only the last entry is compared.
    EXPECT_EQ(shownAtExplosion[1].back(), PlaceBoard::getPosByCoord(6, 2));
    EXPECT_EQ(timesPlayed("Audio/bomb.ogg"), 2);
    EXPECT_EQ(game.curScore(), move.score);
}

TEST_F(BombTest, ALostGameWithANewBestAboveAThousandIsSubmittedAsBomb) {
    game.userData().setBombBestScore(900);
    // The single block adds 1 to 1000 and clears nothing; the line of two then fits nowhere. The
    // result of 1001 beats both the old best of 900 and the thousand named in the test.
    storeSave(1000, boardString(isolatedHoles()), "0:1,1:2,-1:-1");
    startAndSettle();
    game.play(game.predict(0, {0, 0}), 0);
    ASSERT_TRUE(scene().isGameOver());
    EXPECT_EQ(game.curScore(), 1001);
    EXPECT_EQ(game.userData().getBombBestScore(), 1001);
    EXPECT_EQ(game.host.callsOf("submitScore"), std::vector<std::string>{"submitScore 3 1001"});
    EXPECT_FALSE(game.userData().getBombSave().hasSave);
    EXPECT_EQ(game.userData().getClassicBestScore(), 0);
}

TEST_F(BombTest, StarsRotationAndVideoBombMessagesAreIgnored) {
    BombScene& bomb = startAndSettle();
    const std::string board = bomb.getPlaceBoard()->getSaveStr();
    const std::string tray = bomb.getTouchBoard()->getSaveStr();
    for (const int type : {MSG_STAR_RELEASED, MSG_STAR_COLLECTED, MSG_ROTATE_ON, MSG_ROTATE_OFF,
                           MSG_PLACE_SUCCEEDED, MSG_SHAPE_ROTATED, MSG_BOMB_EXPLODED}) {
        MessageDispatcher::getInstance()->dispatch(type);
        // A step after each message gives a reaction that waits for the next frame the chance to
        // show.
        game.harness.step();
    }
    EXPECT_EQ(bomb.getPlaceBoard()->getSaveStr(), board);
    EXPECT_EQ(bomb.getTouchBoard()->getSaveStr(), tray);
    EXPECT_EQ(bomb.getTouchBoard()->getRotateNode(), nullptr);
    EXPECT_TRUE(explosionsShown().empty());
}

// Two deals in three carry one bomb; pieces that fit nowhere fade to grey as in Classic.
TEST_F(BombTest, ANewGroupOftenCarriesOneBomb) {
    BombScene& bomb = startAndSettle();
    constexpr int kDeals = 200;
    int bombs = 0;
    for (int deal = 0; deal < kDeals; ++deal) {
        // The tray is emptied first, so the count below covers the new group alone.
        bomb.getTouchBoard()->reset();
        bomb.createNextGroup(0);
        const int onTray = countTrayBlocks(&Block::hasBomb);
        ASSERT_LE(onTray, 1);
        bombs += onTray;
        ASSERT_EQ(countTrayBlocks(&Block::hasStar), 0);
    }
    // 200 deals at 0.68 give 136 bombs on average. The margin of 20 is about three standard
    // deviations, so a correct deal seldom falls outside it.
    EXPECT_NEAR(bombs, kDeals * 0.68, kDeals * 0.1);
}

// The settings file holds a game of each mode; a Bomb replay clears the Bomb keys and nothing else.
TEST_F(BombTest, AReplayClearsOnlyTheBombSave) {
    TempDir dir;
    // The directory is set before anything is saved, so all three games go into the same file.
    game.useSettingsDirectory(dir.path());
    UserData& data = game.userData();
    // The Classic and Arcade games differ in score, counters and tray, so a mix-up between their
    // keys would show in the comparisons at the end.
    const GameSave classic{true, 120, 1, 0, boardString(isolatedHoles()), "0:1,-1:-1,9:4"};
    const GameSave arcade{true, 340, 0, 1, boardString(isolatedHoles()), "0:2:0:1,-1:-1,-1:-1"};
    data.saveClassicMode(classic);
    data.saveArcadeMode(arcade);
    data.setArcadeStarCount(8);
    storeSave(560, boardString(isolatedHoles()), "0:3,1:2:1:2,-1:-1");
    startAndSettle();
    ASSERT_EQ(game.curScore(), 560);

    tapReplay();
    game.harness.stepSeconds(HeadlessBomb::kSettleSeconds);
    EXPECT_EQ(game.curScore(), 0);
    // An entry is a key, a type letter and a value with tabs between them: b for a bool, i for an
    // int.
    const std::string file = readFile(dir / "settings.txt");
    EXPECT_NE(file.find("lastBombSave\tb\tfalse"), std::string::npos) << file;
    EXPECT_NE(file.find("lastBombScore\ti\t0"), std::string::npos) << file;

    // An empty scene takes the place of the Bomb scene before the settings are opened again, so
    // the checks below read what the file kept.
    game.harness.runScene(engine::Scene::create());
    game.useSettingsDirectory(dir.path());
    EXPECT_FALSE(game.userData().getBombSave().hasSave);
    EXPECT_EQ(game.userData().getClassicSave(), classic);
    EXPECT_EQ(game.userData().getArcadeSave(), arcade);
    EXPECT_EQ(game.userData().getArcadeStarCount(), 8);
}

TEST_F(BombTest, APictureWithBombsOnTheBoard) {
    std::string whyNot;
    const auto offscreen = engine::gl::OffscreenRenderer::create(720, 1280, {720, 1280}, &whyNot);
    if (!offscreen) {
        GTEST_SKIP() << "no offscreen GL: " << whyNot;
    }
    // Five bombs lie in rows 1, 4, 5, 6 and 7. No row or column is full, so starting the game
    // clears none of them.
    storeSave(230,
              boardString({"........", "..B.....", "........", "...56...", "..4B71..", ".2233B..", "7B11.432",
                           "3366.B55"}),
              "9:2:3:2,1:5,7:6");
    startAndSettle();
    game.harness.stepSeconds(1.0f);
    takePicture(*offscreen, scene(), "bomb_on_board", {720, 1280});
    int bombs = 0;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            // An empty cell gives null, so the pointer is tested before the bomb is asked for.
            const Block* block = scene().getPlaceBoard()->getCellBlock(row, col);
            bombs += block && block->hasBomb() ? 1 : 0;
        }
    }
    EXPECT_EQ(bombs, 5);
}

} // namespace
} // namespace velmora::testing
