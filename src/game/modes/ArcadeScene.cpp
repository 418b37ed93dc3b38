/*
 * Adds stars, the energy ball and rotation mode to the shared mode flow. Most of it is driven by
 * messages: the base class handles each one first, then handleMessage passes it to the ball, the
 * tray or the tutorial. Switching rotation on stores the tray as a string; switching it off
 * restores that string, and a save made in between writes it instead of the turned pieces. The
 * visibility of the tray's rotate node tells makeSave which case applies. While a tutorial runs, a
 * turned piece is judged by its shape type instead of by the board.
 */
#include "modes/ArcadeScene.h"

#include "core/MessageType.h"
#include "core/PlaceBoard.h"
#include "core/Shape.h"
#include "core/TouchBoard.h"
#include "effects/EffectNode.h"
#include "guide/GuideLayer.h"
#include "modes/GameStar.h"
#include "modes/TopBoard.h"
#include "shell/JniUtils.h"
#include "shell/UserData.h"

namespace velmora {

namespace {
constexpr engine::Vec2 kBallOffset{-280, -467};
// The tutorial's steps that teach the ball and the turn, the slot of the piece they turn, and the
// turned piece that fits.
constexpr int kBallGuideStep = 3;
// Compared with StepData::step, which is 1-based, and not with the index in the script.
constexpr int kTurnGuideStep = 4;
constexpr int kTurnGuideSlot = 1;
constexpr int kTurnedGuideShape = 6;
} // namespace

engine::RefPtr<ArcadeScene> ArcadeScene::create() {
    return engine::createInitialised<ArcadeScene>();
}

// Built once, on the first call, and then shared. The entries point to the arcade versions of the
// score, save and tutorial functions, so the shared flow reaches them without knowing the mode.
// The initialisers must keep the member order of ModeProfile.
const ModeProfile& ArcadeScene::profile() {
    static const ModeProfile arcade{
        .mode = kMode,
        .create = [] { return engine::RefPtr<engine::Scene>(ArcadeScene::create()); },
        .bestScore = &UserData::getArcadeBestScore,
        .setBestScore = &UserData::setArcadeBestScore,
        .save = &UserData::getArcadeSave,
        .storeSave = &UserData::saveArcadeMode,
        .clearSave = &UserData::clearArcadeSave,
        .dealRules = &PieceDealer::arcadeRules,
        .traySlotSize = {180, 228},
        .trayScale = 0.35f,
        .trayOffset = {72, -467},
        .needGuide = &UserData::needArcadeGuide,
        .completeGuide = &UserData::completeArcadeGuide,
        .guideType = GUIDE_TYPE_ARCADE,
        .guideWaitsOnLeftStep = true,
    };
    return arcade;
}

ArcadeScene::ArcadeScene() : ModeScene(profile()) {}

void ArcadeScene::initView() {
    ModeScene::initView();
    if (TouchBoard* tray = getTouchBoard()) {
        // Hidden from the start, because makeSave takes a visible rotate node to mean rotation
        // mode.
        tray->createRotateNode();
        tray->setRotateVisible(false);
    }
}

void ArcadeScene::addModeControls(engine::Node& layer, engine::Vec2 boardPos) {
    energyBall_ = EnergyBall::create();
    // The ball may be null; the code that uses it checks for that.
    if (energyBall_) {
        energyBall_->setPosition(boardPos + kBallOffset);
        layer.addChild(energyBall_);
    }
}

void ArcadeScene::resumeGame(const GameSave& save) {
    const int stars = UserData::getInstance()->getArcadeStarCount();
    if (energyBall_) {
        // Set before the shared resume, since rescueGame depends on whether the ball is charged. A
        // count outside the range starts again at 0.
        energyBall_->initStarCount(stars >= 0 && stars <= kMaxSavedStars ? stars : 0);
    }
    ModeScene::resumeGame(save);
    videoBombCount_ = save.videoBombCount;
}

bool ArcadeScene::rescueGame() {
    if (!energyBall_ || !energyBall_->canUse()) {
        return false;
    }
    bool rescued = false;
    // No early exit: with turnable pieces in slots 0 and 2 the tip is asked for twice, and one
    // such piece is enough to return true.
    for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
        const Shape* shape = getTouchBoard()->getShape(slot);
        if (shape && !shape->isEmpty() &&
            getPlaceBoard()->isValidGroup(Shape::getRotateTypeList(shape->getShapeType()))) {
            energyBall_->showTip();
            rescued = true;
        }
    }
    return rescued;
}

void ArcadeScene::onShapesChecked(const PieceDealer::FitReport& report) {
    const int slot = report.unfitVideoBombSlot;
    // The offer needs a piece that fits, a slot for the bomb, no video bomb counted yet and a
    // loaded ad. If one of these fails, a button from an earlier check is taken away.
    if (report.anyFits && slot >= 0 && videoBombCount_ <= 0 && JniUtils::isVideoAdLoaded()) {
        videoShapeIndex_ = slot;
        getTouchBoard()->showVideoBtn(slot);
    } else {
        getTouchBoard()->hideVideoBtn();
    }
}

GameSave ArcadeScene::makeSave() const {
    GameSave save = ModeScene::makeSave();
    save.videoBombCount = videoBombCount_;
    if (getTouchBoard()->isRotateVisible()) {
        // Saving the turned pieces would let a player keep the turns by leaving and resuming.
        save.shapeInfo = rotateShapeInfo_;
    }
    return save;
}

void ArcadeScene::storeSave(const GameSave& save) {
    ModeScene::storeSave(save);
    // The star count is kept outside GameSave, so it has to be stored here and cleared in
    // clearSave along with it.
    UserData::getInstance()->setArcadeStarCount(energyBall_ ? energyBall_->getStarCount() : 0);
}

void ArcadeScene::clearSave() {
    ModeScene::clearSave();
    UserData::getInstance()->setArcadeStarCount(0);
}

void ArcadeScene::resetGame() {
    videoShapeIndex_ = -1;
    videoBombCount_ = 0;
    if (energyBall_) {
        energyBall_->reset();
    }
    rotateShapeInfo_.clear();
}

bool ArcadeScene::handleMessage(const Telegram& telegram) {
    ModeScene::handleMessage(telegram);
    switch (telegram.type) {
    case MSG_STAR_RELEASED:
        onStarReleased(telegram.payload);
        break;
    case MSG_STAR_COLLECTED:
        if (energyBall_) {
            energyBall_->onCollectStar();
        }
        break;
    case MSG_ROTATE_ON:
        // Runs before the tutorial advances, so the stored tray is the one of the step just
        // finished.
        onRotateOn();
        if (isGuiding() && getGuideLayer()) {
            advanceGuide();
        }
        break;
    case MSG_ROTATE_OFF:
        onRotateOff();
        break;
    case MSG_PLACE_SUCCEEDED:
        onPlaceSucceeded();
        break;
    case MSG_SHAPE_ROTATED:
        // In the tutorial the payload is not used; the handler looks the piece up by its slot.
        if (isGuiding() && getGuideLayer()) {
            onGuideShapeRotated();
        } else {
            onShapeRotated(static_cast<const Shape*>(telegram.payload));
        }
        break;
    default:
        break;
    }
    return true;
}

void ArcadeScene::onStarReleased(void* star) {
    if (!star || !energyBall_) {
        return;
    }
    EffectNode& effects = *getEffectNode();
    // The subtraction turns the ball's position into one relative to the effect node: ball (-280,
    // -467) and node (0, 100) give (-280, -567).
    effects.collectStar(static_cast<GameStar*>(star), energyBall_->getPosition() - effects.getPosition());
}

void ArcadeScene::onRotateOn() {
    if (getTopBoard()->isFuncNodeOpen()) {
        getTopBoard()->closeFuncNode();
    }
    TouchBoard& tray = *getTouchBoard();
    // Must be taken before a piece can be turned, as onRotateOff and makeSave rely on the unturned
    // tray.
    rotateShapeInfo_ = tray.getSaveStr();
    tray.hideVideoBtn();
    tray.setRotateVisible(true);
}

void ArcadeScene::onRotateOff() {
    TouchBoard& tray = *getTouchBoard();
    tray.reset();
    tray.loadShapesByStr(rotateShapeInfo_);
    // Checked after the reload, so that the restored pieces count and not the turned ones.
    if (!checkShapeList() && energyBall_) {
        energyBall_->showTip();
    }
}

void ArcadeScene::onShapeRotated(const Shape* shape) {
    if (!shape || shape->isEmpty()) {
        return;
    }
    // Judged again after each turn: a piece is grey while its present form has no place on the
    // board.
    PieceDealer::setShapeGray(*shape, !getPlaceBoard()->canPlace(shape->getCellOffsets()), 0);
}

void ArcadeScene::runGuide(float elapsed) {
    ModeScene::runGuide(elapsed);
    const int step = guideStepNumber();
    if (step != kBallGuideStep && step != kTurnGuideStep) {
        return;
    }
    // The piece to turn stays grey, and cannot be picked up, until it is turned into the one that fits.
    if (const Shape* piece = guidePiece()) {
        PieceDealer::setShapeGray(*piece, true, 0);
    }
    if (step == kTurnGuideStep) {
        // The base call may have started the drag demonstration. The piece must be turned before
        // it can be dragged, so the tap replaces it. The layer exists here, as guideStepNumber
        // would otherwise have returned 0.
        getGuideLayer()->stopFingerAni();
        getGuideLayer()->clickFinger();
    }
}

void ArcadeScene::onGuideShapeRotated() {
    const Shape* piece = guidePiece();
    if (guideStepNumber() != kTurnGuideStep || !piece) {
        return;
    }
    GuideLayer& guide = *getGuideLayer();
    // Turning past the right form brings back the tapping finger and the grey, so the player can
    // go round again.
    const bool turned = piece->getShapeType() == kTurnedGuideShape;
    guide.stopFingerAni();
    if (turned) {
        guide.moveFinger();
    } else {
        guide.clickFinger();
    }
    PieceDealer::setShapeGray(*piece, !turned, 0);
}

int ArcadeScene::guideStepNumber() const {
    const GuideLayer* guide = getGuideLayer();
    const StepData* step = guide ? guide->getCurStep() : nullptr;
    // 0 matches neither of the tutorial step constants, so callers need no separate test for a
    // missing layer.
    return step ? step->step : 0;
}

const Shape* ArcadeScene::guidePiece() const {
    const Shape* piece = getTouchBoard()->getShape(kTurnGuideSlot);
    return piece && !piece->isEmpty() ? piece : nullptr;
}

void ArcadeScene::onPlaceSucceeded() {
    // Ends rotation mode, after which makeSave writes the live tray again.
    getTouchBoard()->setRotateVisible(false);
    if (energyBall_) {
        energyBall_->afterUsing();
    }
}

} // namespace velmora
