/*
 * Builds the game screen and runs one game on it from the first deal to the loss. init() starts
 * either the tutorial or a game, and from then on handleMessage() drives everything: a placed
 * piece leads to onShapePlaced(), which deals, rescues, saves or ends the game. isGuiding_ and
 * isGameOver_ decide whether the position may be saved. Scores and saves are reached through the
 * member pointers in profile_, so the same code serves each mode under its own keys. replayGame()
 * is the common way back to a fresh game, also after the tutorial.
 */
#include "modes/ModeScene.h"

#include "core/BlockPool.h"
#include "core/ClearBlockData.h"
#include "core/MessageType.h"
#include "core/PlaceBoard.h"
#include "core/Shape.h"
#include "core/TouchBoard.h"
#include "effects/ClearParticlePool.h"
#include "effects/EffectNode.h"
#include "effects/Shake.h"
#include "forms/ReviveForm.h"
#include "forms/SettlementForm.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Director.h"
#include "guide/GuideLayer.h"
#include "modes/TopBoard.h"
#include "shell/HomeScene.h"
#include "shell/JniUtils.h"
#include "shell/SoundEffect.h"
#include "shell/UserData.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;
constexpr float kTopBoardHeight = 0.39f;
constexpr float kBoardHeight = 0.04f;
constexpr const char* kGameOverSound = "Audio/gameOver.ogg";

engine::Size visibleSize() {
    return engine::Director::getInstance().getVisibleSize();
}

// The game layer sits here, so its children are placed relative to the middle of the screen.
// shakeScreen() returns the layer to this point.
engine::Vec2 visibleCentre() {
    const engine::Size size = visibleSize();
    return engine::Director::getInstance().getVisibleOrigin() + engine::Vec2{size.width / 2, size.height / 2};
}

// A sprite of the frame with the given anchor at the position, added to the layer; nothing when the
// frame is missing.
engine::Sprite* addSprite(engine::Node& layer, const char* frame, engine::Vec2 anchor,
                          engine::Vec2 position) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        return nullptr;
    }
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    layer.addChild(sprite);
    // The layer holds the sprite by now, so the plain pointer outlives the local reference.
    return sprite.get();
}

// Hands a null node back unplaced; init() checks the essential ones after the view is built.
template <typename NodeType>
engine::RefPtr<NodeType> addPlaced(engine::Node& layer, engine::RefPtr<NodeType> node,
                                   engine::Vec2 position) {
    if (node) {
        node->setPosition(position);
        layer.addChild(node);
    }
    return node;
}

} // namespace

ModeScene::ModeScene(const ModeProfile& profile)
    : profile_(profile), reviveAnimation_(ReviveForm::kAnimationFile),
      settlementAnimation_(SettlementForm::kAnimationFile) {}

ModeScene::~ModeScene() = default;

bool ModeScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    BlockPool::getInstance()->fillPool(kBlockPoolSize);
    ClearParticlePool::getInstance()->fillPool(kParticlePoolSize);
    initView();
    // The rest of the class uses these four without checks, and dealer_ is made when all four
    // exist, so a failure has to stop here.
    if (!topBoard_ || !placeBoard_ || !touchBoard_ || !effectNode_) {
        return false;
    }
    // With a tutorial, startGame() is put off until the tutorial's end calls replayGame().
    if (!startGuide()) {
        startGame();
    }
    return true;
}

// Returns false when no tutorial is due or its layer cannot be made, and init() then starts a
// normal game.
bool ModeScene::startGuide() {
    UserData& userData = *UserData::getInstance();
    if (!(userData.*profile_.needGuide)()) {
        return false;
    }
    // Seen from now on, even if it is left half way or cannot be shown.
    (userData.*profile_.completeGuide)();
    guideLayer_ = GuideLayer::create(profile_.guideType);
    if (!guideLayer_) {
        return false;
    }
    isGuiding_ = true;
    // The layer's origin on the game layer's, drawn above the tray's pieces.
    guideLayer_->setPosition(-touchBoard_->getPosition());
    touchBoard_->addChild(guideLayer_, 2);
    runGuide();
    return true;
}

// Shows the current step and gives back the input that nextGuide() took away for the wait. The
// first step comes here directly from startGuide().
void ModeScene::runGuide(float) {
    if (!guideLayer_) {
        return;
    }
    enableScene();
    guideLayer_->showStep(*placeBoard_, *touchBoard_);
}

void ModeScene::advanceGuide() {
    if (guideLayer_ && guideLayer_->isLastStep()) {
        completeGuide();
    } else {
        nextGuide();
    }
}

void ModeScene::nextGuide() {
    if (!guideLayer_) {
        return;
    }
    disableScene();
    guideLayer_->setVisible(false);
    // Read before nextStep(), which changes the current step. If the step left says 0.5 and the
    // one entered says 1, the wait is 0.5 with guideWaitsOnLeftStep set and 1 without it.
    const float leftDelay = guideLayer_->getCurStep()->delay;
    guideLayer_->nextStep();
    const float delay = profile_.guideWaitsOnLeftStep ? leftDelay : guideLayer_->getCurStep()->delay;
    afterWait(delay, kRunGuideKey, &ModeScene::runGuide);
}

// isGuiding_ stays true during the wait, so the tutorial's board is not saved. replayGame() then
// drops the layer and clears the boards, and the real game starts with nothing left from the
// tutorial.
void ModeScene::completeGuide() {
    if (!guideLayer_) {
        return;
    }
    disableScene();
    guideLayer_->setVisible(false);
    const StepData* step = guideLayer_->getCurStep();
    afterWait(step ? step->delay : 0, kGuideReplayKey, &ModeScene::replayGame);
}

// Without a delay the action runs before this returns, so callers make it their last step. With
// one, the key lets replayGame() cancel it.
void ModeScene::afterWait(float delay, const char* key, void (ModeScene::*action)(float)) {
    if (delay > 0) {
        scheduleOnce([this, action](float elapsed) { (this->*action)(elapsed); }, delay, key);
    } else {
        (this->*action)(0);
    }
}

void ModeScene::initView() {
    const engine::Size size = visibleSize();
    const float halfWidth = size.width / 2;
    const float halfHeight = size.height / 2;

    gameLayer_ = engine::Node::create();
    gameLayer_->setPosition(visibleCentre());
    addChild(gameLayer_, 2);

    if (engine::Sprite* background = addSprite(*gameLayer_, "game_bg.png", {0.5f, 0.5f}, {})) {
        // Compares the screen's proportions with the design's. The larger of the ratio and its
        // inverse is at least 1, so a longer or wider screen enlarges the picture: 720 by 1600
        // gives 1.25 and a height of 1600, while 960 by 1280 gives 1.33 and a height of about
        // 1707.
        const float ratio = (kDesignWidth / size.width) / (kDesignHeight / size.height);
        const float frameHeight = background->getContentSize().height;
        // Avoids a division by zero for an empty frame.
        if (frameHeight > 0) {
            background->setScale(std::max(ratio, 1 / ratio) * kDesignHeight / frameHeight);
        }
    }
    addSprite(*gameLayer_, "game_dcr_top.png", {0.5f, 1}, {0, halfHeight});
    if (engine::Sprite* side =
            addSprite(*gameLayer_, "game_dcr_top_side.png", {0, 1}, {-halfWidth, halfHeight})) {
        side->setFlippedX(true);
    }
    addSprite(*gameLayer_, "game_dcr_top_side.png", {1, 1}, {halfWidth, halfHeight});
    addSprite(*gameLayer_, "game_dcr_bottom_left.png", {0, 0}, {-halfWidth, -halfHeight});
    addSprite(*gameLayer_, "game_dcr_bottom_right.png", {1, 0}, {halfWidth, -halfHeight});

    // On a visible height of 1280 the board lies 51.2 above the centre, and Classic's tray offset
    // of -467 puts the tray at -415.8.
    const engine::Vec2 boardPos{0, kBoardHeight * size.height};
    topBoard_ = addPlaced(*gameLayer_, TopBoard::create(), {0, kTopBoardHeight * size.height});
    placeBoard_ = addPlaced(*gameLayer_, PlaceBoard::create(), boardPos);
    // The top board and the place board have been created at this point; the tray, the effect node
    // and the dealer have not.
    addModeControls(*gameLayer_, boardPos);
    const engine::Vec2 trayPos = boardPos + profile_.trayOffset;
    touchBoard_ =
        addPlaced(*gameLayer_, TouchBoard::create(profile_.traySlotSize, profile_.trayScale), trayPos);
    if (touchBoard_) {
        touchBoard_->setOriginalPos(trayPos);
    }
    effectNode_ = addPlaced(*gameLayer_, EffectNode::create(), boardPos);

    if (topBoard_ && placeBoard_ && touchBoard_ && effectNode_) {
        // The score is passed as a function, so the dealer can ask for the current value and is
        // not tied to the one at construction.
        dealer_ = std::make_unique<PieceDealer>(
            *placeBoard_, *touchBoard_, [this] { return topBoard_->getCurScore(); }, profile_.dealRules());
    }
}

// Goes on with the mode's saved game or deals a new one. Only a new deal raises the cycle play
// count; a resumed game leaves it as it is.
void ModeScene::startGame() {
    UserData& userData = *UserData::getInstance();
    topBoard_->setBestScore((userData.*profile_.bestScore)());
    const GameSave save = (userData.*profile_.save)();
    if (!save.hasSave) {
        createNextGroup(0);
        userData.addCyclePlayCount();
        return;
    }
    resumeGame(save);
    // A damaged tray string can leave every slot empty, which is dealt anew; a saved game in which
    // nothing fits any more is lost as it would have been after its last move.
    if (!canGoOn()) {
        loseGame(0);
    }
}

void ModeScene::resumeGame(const GameSave& save) {
    // A score outside 0 to kMaxSavedScore becomes 0, but the board and the pieces are still
    // restored.
    const bool saneScore = save.score >= 0 && save.score <= kMaxSavedScore;
    topBoard_->setCurScore(saneScore ? save.score : 0);
    reviveCount_ = save.reviveCount;
    placeBoard_->loadBlocksByStr(save.boardInfo);
    touchBoard_->loadShapesByStr(save.shapeInfo);
}

void ModeScene::replayGame(float) {
    // Comes before startGame(), which reads the save again and would otherwise resume the old
    // game.
    clearSave();
    // Timers of the game being dropped would otherwise turn the new board gray, end the new game
    // or bring back a tutorial step.
    unschedule(kGameOverEffectKey);
    unschedule(kGameOverKey);
    unschedule(kRunGuideKey);
    unschedule(kGuideReplayKey);
    // Reset before startGame(), because either flag left true would keep the new game from being
    // saved.
    isGameOver_ = false;
    isGuiding_ = false;
    reviveCount_ = 0;
    moveCount_ = 0;
    awaitedVideo_ = WAIT_NONE;
    if (guideLayer_) {
        guideLayer_->removeFromParent();
        guideLayer_ = nullptr;
    }
    topBoard_->reset();
    placeBoard_->reset();
    touchBoard_->reset();
    resetGame();
    startGame();
    enableScene();
}

void ModeScene::returnHomeScene() {
    // A scene built while MSG_GO_HOME is being delivered receives it too; only the one on screen
    // leaves.
    if (!isRunning()) {
        return;
    }
    disableScene();
    saveGame();
    // An answer to a video that comes after this is for a game no longer played.
    awaitedVideo_ = WAIT_NONE;
    if (engine::RefPtr<engine::Scene> home = createHomeScene()) {
        engine::Director::getInstance().replaceSceneWithFade(home, kHomeFadeSeconds);
    } else {
        // Without a home scene the player stays here, so the input taken away above is given back.
        enableScene();
    }
}

engine::RefPtr<engine::Scene> ModeScene::createHomeScene() const {
    return HomeScene::create();
}

void ModeScene::saveGame() {
    // loseGame() has already removed the save of a lost game, and writing one here would bring
    // that game back. A tutorial's position is not a game to resume.
    if (isGameOver_ || isGuiding_) {
        return;
    }
    storeSave(makeSave());
}

void ModeScene::storeSave(const GameSave& save) {
    (UserData::getInstance()->*profile_.storeSave)(save);
}

void ModeScene::clearSave() {
    (UserData::getInstance()->*profile_.clearSave)();
}

// The counterpart of resumeGame(): both strings go back through loadBlocksByStr() and
// loadShapesByStr(), so a change of format has to be made on both sides.
GameSave ModeScene::makeSave() const {
    GameSave save;
    save.hasSave = true;
    save.score = topBoard_->getCurScore();
    save.reviveCount = reviveCount_;
    save.videoBombCount = 0;
    save.boardInfo = placeBoard_->getSaveStr();
    save.shapeInfo = touchBoard_->getSaveStr();
    return save;
}

void ModeScene::saveBestScore() {
    UserData& userData = *UserData::getInstance();
    const int score = topBoard_->getCurScore();
    // Compared with the stored best, not the one on the top board. An equal score changes nothing
    // and is not submitted.
    if (score <= (userData.*profile_.bestScore)()) {
        return;
    }
    (userData.*profile_.setBestScore)(score);
    if (score > kSubmitAbove) {
        JniUtils::submitScore(profile_.mode, score);
    }
}

// An emptied tray gets a new group and counts as playable at once. Otherwise the answer is whether
// at least one remaining piece fits.
bool ModeScene::checkGameState() {
    if (touchBoard_->isAllEmpty()) {
        createNextGroup(0);
        return true;
    }
    return checkShapeList();
}

void ModeScene::createNextGroup(int tryCount) {
    dealer_->dealNextGroup(tryCount);
    // Called for its effect: onShapesChecked() gets a report on the new group, while the result is
    // not used.
    checkShapeList();
}

bool ModeScene::checkShapeList() {
    const PieceDealer::FitReport report = dealer_->checkShapeList();
    onShapesChecked(report);
    return report.anyFits;
}

int ModeScene::getRandomShapeType() const {
    return dealer_->getRandomShapeType();
}

bool ModeScene::isValidType(int type, const ShapeGenerator::Group& group) const {
    return ShapeGenerator::isValidType(type, group);
}

void ModeScene::shakeScreen() {
    // A shake that is cut short can leave the layer off centre, so it is put back before the next
    // one starts; otherwise the offsets could add up over several clears.
    gameLayer_->stopAllActions();
    gameLayer_->setPosition(visibleCentre());
    gameLayer_->runAction(
        engine::Sequence::create(engine::DelayTime::create(kShakeDelay),
                                 Shake::create(kShakeSeconds, kShakeStrength * visibleSize().width)));
}

void ModeScene::playGameOverEffect(float) {
    playSoundEffect(kGameOverSound);
    placeBoard_->setBlocksGray(true);
}

// The payload carries no type of its own. Each case casts it to the type that belongs to its
// message, so a sender and its case must agree. Unknown types go on to handleEndOfGameMessage(),
// and the result is true either way.
bool ModeScene::handleMessage(const Telegram& telegram) {
    BaseScene::handleMessage(telegram);
    switch (telegram.type) {
    case MSG_APP_BACKGROUND:
        saveGame();
        break;
    case MSG_GO_HOME:
        returnHomeScene();
        break;
    case MSG_REPLAY:
        onReplayRequested();
        break;
    // These two restart at once, while MSG_REPLAY may bring an interstitial with it.
    case MSG_REPLAY_FROM_SETTLEMENT:
    case MSG_REPLAY_NO_AD:
        replayGame();
        break;
    case MSG_SHAPE_DRAGGING:
        if (isGuiding_ && guideLayer_) {
            onGuideShapeDragging(static_cast<Shape*>(telegram.payload));
        } else if (telegram.payload) {
            placeBoard_->onShapeDragging(static_cast<Shape*>(telegram.payload));
        }
        if (topBoard_->isFuncNodeOpen()) {
            topBoard_->closeFuncNode();
        }
        break;
    case MSG_SHAPE_DROPPED:
        if (telegram.payload) {
            placeBoard_->onShapePlace(static_cast<Shape*>(telegram.payload));
        }
        break;
    case MSG_SHAPE_PLACED:
        // The count affects nothing but the delay before a lost board turns gray; a null payload
        // counts as 0.
        onShapePlaced(telegram.payload ? *static_cast<const int*>(telegram.payload) : 0);
        break;
    case MSG_PLACE_FAILED:
        touchBoard_->onPlaceFailed();
        if (isGuiding_ && guideLayer_) {
            // Dragging stopped the pointing finger, so a failed drop starts it again for another
            // try.
            guideLayer_->startFingerAni();
        }
        break;
    case MSG_BLOCK_CLEARED:
        if (telegram.payload) {
            effectNode_->playClearEffect(static_cast<const ClearBlockData*>(telegram.payload));
        }
        break;
    case MSG_LINES_CLEARED:
        if (telegram.payload) {
            onLinesCleared(*static_cast<const ClearLineData*>(telegram.payload));
        }
        break;
    default:
        handleEndOfGameMessage(telegram);
        break;
    }
    return true;
}

void ModeScene::onGuideShapeDragging(Shape* shape) {
    placeBoard_->onGuideShapeDragging(shape, guideLayer_->getCurStep()->validHeadCoord);
    guideLayer_->stopFingerAni();
}

void ModeScene::onReplayRequested() {
    // Checked before replayGame(), which sets moveCount_ to 0. A game of exactly
    // kInterstitialAfterMoves moves still restarts without an ad.
    if (moveCount_ <= kInterstitialAfterMoves) {
        replayGame();
        return;
    }
    const bool interstitialLoaded = JniUtils::isInterstitialAdLoaded();
    // The new game is set up before the ad is shown.
    replayGame();
    if (interstitialLoaded) {
        JniUtils::showInterstitialAd();
    }
}

void ModeScene::onShapePlaced(int count) {
    // The tray hears of the placement first, because canGoOn() then looks at which slots are still
    // filled.
    touchBoard_->onPlaceSuc();
    ++moveCount_;
    if (isGuiding_ && guideLayer_) {
        advanceGuide();
        // A tutorial move ends here, with no check for a loss and no save.
        return;
    }
    if (!canGoOn()) {
        loseGame(count);
        return;
    }
    // A crash or a kill then costs at most the move being made.
    saveGame();
}

// The rescue is asked for when no piece fits, and not before. The check can also deal a new group,
// so calling this may change the tray.
bool ModeScene::canGoOn() {
    return checkGameState() || rescueGame();
}

void ModeScene::loseGame(int count) {
    disableScene();
    // Set along with clearing the save, so that going to the background or home afterwards does
    // not store the lost position.
    isGameOver_ = true;
    saveBestScore();
    clearSave();
    // A last move that cleared something uses its own delay before the blocks turn gray. The
    // decision follows kDecisionAfterGray later, and replayGame() can cancel both timers by their
    // keys.
    const float grayDelay = count > 0 ? kGrayDelayAfterClear : kGrayDelay;
    scheduleOnce([this](float elapsed) { playGameOverEffect(elapsed); }, grayDelay, kGameOverEffectKey);
    scheduleOnce([this](float elapsed) { onGameOver(elapsed); }, grayDelay + kDecisionAfterGray,
                 kGameOverKey);
}

void ModeScene::onLinesCleared(const ClearLineData& data) {
    if (data.lineCount > 1) {
        shakeScreen();
    }
    if (data.lineCount >= 1) {
        effectNode_->playFloatingEffect(&data);
    }
    // The tutorial shows the shake and the floating effect but scores nothing.
    if (isGuiding_ || data.score < 1) {
        return;
    }
    const int best = topBoard_->getBestScore();
    const int current = topBoard_->getCurScore();
    // Asks whether these points carry the score past the best. With a best of 100 and a score of
    // 90, 20 points play the animation, while 10 merely equal the best and do not. A stored best
    // of 0 means there is no record to beat.
    if ((UserData::getInstance()->*profile_.bestScore)() != 0 && current <= best &&
        best < current + data.score) {
        effectNode_->playNewRecordAni();
    }
    // Added last, since the test above needs the score from before the clear.
    topBoard_->addScore(data.score);
}

void ModeScene::onKeyPressed(engine::KeyCode key) {
    BaseScene::onKeyPressed(key);
}

// Back does nothing more during a tutorial. After a loss it closes the offered form; in a running
// game it leads home, unless a form is open.
void ModeScene::onKeyReleased(engine::KeyCode key) {
    BaseScene::onKeyReleased(key);
    if (key != engine::KeyCode::Back || isGuiding_) {
        return;
    }
    if (isGameOver_) {
        closeOfferedForm();
    } else if (!getLastForm()) {
        returnHomeScene();
    }
}

} // namespace velmora
