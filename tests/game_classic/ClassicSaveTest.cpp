#include "ClassicTest.h"
#include "TempDir.h"
#include "shell/BaseForm.h"

#include <climits>

namespace velmora::testing {
namespace {

struct Snapshot {
    int score = 0;
    std::string board;
    std::string tray;
    int reviveCount = 0;
    bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << "score " << s.score << " revives " << s.reviveCount << "\nboard " << s.board << "\ntray "
               << s.tray;
}

class ClassicSaveTest : public ClassicTest {
protected:
    Snapshot snapshot() const {
        return {game.curScore(), scene().getPlaceBoard()->getSaveStr(), scene().getTouchBoard()->getSaveStr(),
                scene().getReviveCount()};
    }
    Snapshot stored() const {
        const GameSave& save = game.userData().getClassicSave();
        return {save.score, save.boardInfo, save.shapeInfo, save.reviveCount};
    }
};

const std::string kSavedTray = "5:2,-1:-1,18:7";

std::string savedBoard() {
    return boardString(
        {"........", "..11....", "........", "...5....", "........", "........", "7.......", "66666.66"});
}

TEST_F(ClassicSaveTest, GoingHomeSavesAndTheNextVisitResumesScoreBoardTrayAndRevives) {
    storeSave(40, savedBoard(), kSavedTray, 2);
    ClassicScene* first = &startAndSettle();
    EXPECT_EQ(snapshot(), (Snapshot{40, savedBoard(), kSavedTray, 2}));
    playMoves(2);
    const Snapshot before = snapshot();
    EXPECT_EQ(first->getMoveCount(), 2);

    tapHome();
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(game.userData().getClassicSave().hasSave);
    EXPECT_EQ(stored(), before);
    stepThroughFade();
    playFromHome();

    ASSERT_NE(game.scene(), nullptr); // a new one: the first went with the trip home
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(scene().getMoveCount(), 0);
    EXPECT_EQ(scene().getTopBoard()->getShownScore(), before.score);
    EXPECT_TRUE(scene().isEnabled());
}

// The background message is what the app posts when it is sent away; a process that dies there and
// starts again finds the game in the settings store.
TEST_F(ClassicSaveTest, TheBackgroundMessageSavesAGameThatARestartResumes) {
    startAndSettle();
    playMoves(4);
    const Snapshot before = snapshot();
    MessageDispatcher::getInstance()->dispatch(MSG_APP_BACKGROUND, nullptr, 0);
    const engine::SettingsMap& values = game.settings().values();
    EXPECT_EQ(values.at("lastClassicSave"), engine::SettingValue{true});
    EXPECT_EQ(values.at("lastClassicScore"), engine::SettingValue{before.score});
    EXPECT_EQ(values.at("lastClassicBoardInfo"), engine::SettingValue{before.board});
    EXPECT_EQ(values.at("lastClassicShapeInfo"), engine::SettingValue{before.tray});

    game.harness.runScene(engine::Scene::create());
    UserData::destroyInstance();
    startAndSettle();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(scene().getMoveCount(), 0);
}

TEST_F(ClassicSaveTest, ALostGameIsNotSavedAndTheNextVisitStartsAfresh) {
    storeSave(300, boardString(isolatedHoles()), "0:1,1:2,-1:-1");
    startAndSettle();
    game.play(game.predict(0, {0, 0}));
    ASSERT_TRUE(scene().isGameOver());
    MessageDispatcher::getInstance()->dispatch(MSG_APP_BACKGROUND, nullptr, 0);
    EXPECT_FALSE(game.userData().getClassicSave().hasSave);

    game.harness.stepSeconds(3.0f);
    ASSERT_TRUE(scene().isEnabled());
    tapHome();
    stepThroughFade();
    playFromHome();
    EXPECT_FALSE(game.userData().getClassicSave().hasSave);
    EXPECT_FALSE(scene().isGameOver());
    EXPECT_EQ(game.curScore(), 0);
    EXPECT_EQ(scene().getTopBoard()->getBestScore(), 301);
    EXPECT_EQ(scene().getPlaceBoard()->getBlockCount(), 0);
    EXPECT_TRUE(scene().getTouchBoard()->getShape(0)->getBlocks().size() > 0);
}

TEST_F(ClassicSaveTest, TheBackKeyGoesHomeOnlyWhileNoFormIsOpen) {
    ClassicScene* first = &startAndSettle();
    playMoves(1);
    const engine::RefPtr<BaseForm> form = BaseForm::create();
    first->openForm(form.get(), FORM_OPEN_NONE, 125);
    game.harness.pressBack();
    stepThroughFade();
    EXPECT_EQ(game.scene(), first);

    first->closeCurForm();
    const Snapshot before = snapshot();
    game.harness.pressBack();
    EXPECT_EQ(stored(), before);
    stepThroughFade();
    playFromHome();
    ASSERT_NE(game.scene(), nullptr); // a new one: the first went with the trip home
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ClassicSaveTest, TheBackKeyDoesNothingOnceTheGameIsLost) {
    storeSave(10, boardString(isolatedHoles()), "0:1,1:2,-1:-1");
    ClassicScene* first = &startAndSettle();
    game.play(game.predict(0, {0, 0}), 0);
    ASSERT_TRUE(first->isGameOver());
    game.harness.pressBack();
    game.harness.stepSeconds(3.0f);
    ASSERT_TRUE(first->isEnabled());
    game.harness.pressBack();
    stepThroughFade();
    EXPECT_EQ(game.scene(), first);
}

// A damaged save leaves its unreadable cells and slots empty; with no piece left to play the scene
// deals a new group instead of leaving the player an empty tray.
TEST_F(ClassicSaveTest, ADamagedSaveStillGivesPiecesToPlay) {
    storeSave(25, "1,x,,9:9,-4", "junk,5:,:3");
    startAndSettle();
    EXPECT_EQ(game.curScore(), 25);
    EXPECT_EQ(scene().getPlaceBoard()->getBlockCount(), 1);
    EXPECT_FALSE(scene().getTouchBoard()->isAllEmpty());
    EXPECT_TRUE(game.firstFit().has_value());
}

// A kill at any moment costs at most the move being made: every placement that leaves the game going
// is written at once, in the keys and format of the other save points.
TEST_F(ClassicSaveTest, EveryPlacementSavesTheGameAtOnce) {
    startAndSettle();
    for (int move = 0; move < 5; ++move) {
        playMoves(1);
        const Snapshot now = snapshot();
        const engine::SettingsMap& values = game.settings().values();
        EXPECT_EQ(values.at("lastClassicSave"), engine::SettingValue{true});
        EXPECT_EQ(values.at("lastClassicScore"), engine::SettingValue{now.score});
        EXPECT_EQ(values.at("lastClassicBoardInfo"), engine::SettingValue{now.board});
        EXPECT_EQ(values.at("lastClassicShapeInfo"), engine::SettingValue{now.tray});
    }
    game.harness.runScene(engine::Scene::create());
    const Snapshot before = stored();
    UserData::destroyInstance();
    startAndSettle();
    EXPECT_EQ(snapshot(), before);
}

struct SavedScore {
    const char* name;
    int saved;
    int resumed;
};

class SavedScoreTest : public ClassicSaveTest, public ::testing::WithParamInterface<SavedScore> {};

// A score no game can reach, or below zero, can only come from a damaged save: like an unreadable
// board cell it is read as nothing, and the rest of the game resumes.
TEST_P(SavedScoreTest, AScoreOutsideZeroToTheBoundIsReadAsNothing) {
    storeSave(GetParam().saved, savedBoard(), kSavedTray);
    startAndSettle();
    EXPECT_EQ(game.curScore(), GetParam().resumed);
    EXPECT_EQ(scene().getPlaceBoard()->getSaveStr(), savedBoard());
    EXPECT_EQ(scene().getTouchBoard()->getSaveStr(), kSavedTray);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedScoreTest,
                         ::testing::Values(SavedScore{"Zero", 0, 0}, SavedScore{"Forty", 40, 40},
                                           SavedScore{"TheBound", ModeScene::kMaxSavedScore,
                                                      ModeScene::kMaxSavedScore},
                                           SavedScore{"AboveTheBound", ModeScene::kMaxSavedScore + 1, 0},
                                           SavedScore{"IntMax", INT_MAX, 0}, SavedScore{"MinusOne", -1, 0},
                                           SavedScore{"IntMin", INT_MIN, 0}),
                         [](const ::testing::TestParamInfo<SavedScore>& info) { return info.param.name; });

// The settings files of two damaged saves, as the desktop finds them.
class DamagedSettingsFileTest : public ClassicSaveTest {
protected:
    void useReproducer(const std::string& name) {
        writeFile(dir / "settings.txt", readFile(std::string(VELMORA_TEST_DATA) + "/" + name));
        game.useSettingsDirectory(dir.path());
    }
    TempDir dir;
};

TEST_F(DamagedSettingsFileTest, AScoreNearTheIntRangeResumesAsNothingAndNeverOverflows) {
    useReproducer("settings-resume-score-near-INT_MAX.txt");
    startAndSettle();
    EXPECT_EQ(game.curScore(), 0);
    const Move move = game.predict(0, {0, 7});
    ASSERT_EQ(move.lines, 1);
    game.play(move);
    EXPECT_EQ(game.curScore(), move.score);
    EXPECT_EQ(game.userData().getClassicSave().score, move.score);
}

// As after a last move: the board greys a second later, the decision follows two seconds after, the
// best is kept and the save is gone.
TEST_F(DamagedSettingsFileTest, AResumedGameInWhichNoPieceFitsIsLost) {
    useReproducer("settings-resume-no-piece-fits.txt");
    startAndSettle();
    ASSERT_FALSE(game.firstFit().has_value());
    EXPECT_TRUE(scene().isGameOver());
    EXPECT_FALSE(scene().isEnabled());
    EXPECT_FALSE(game.userData().getClassicSave().hasSave);
    EXPECT_NE(readFile(dir / "settings.txt").find("lastClassicSave\tb\tfalse"), std::string::npos);
    EXPECT_EQ(game.userData().getClassicBestScore(), 100);

    game.harness.stepSeconds(1.0f - HeadlessClassic::kSettleSeconds - 0.05f);
    EXPECT_EQ(timesPlayed(kGameOverSound), 0);
    game.harness.stepSeconds(0.1f);
    EXPECT_EQ(timesPlayed(kGameOverSound), 1);
    EXPECT_TRUE(boardIsGray());
    game.harness.stepSeconds(2.0f);
    EXPECT_TRUE(scene().isEnabled());
}

} // namespace
} // namespace velmora::testing
