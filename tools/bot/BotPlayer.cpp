/*
 * Plays a game from the home scene to its end by queued touches and keys, one small step per
 * frame. Each beforeFrame delivers the next event of script_, or else counts wait_ down, or else
 * looks at the game and decides what to queue next. Nothing is decided while events or waiting
 * frames remain, so each decision sees the outcome of the one before. The move count noted when a
 * drag is queued tells at the next look whether the piece was placed. Once done_ is set,
 * takeFigures has to run while the scene still stands.
 */
#include "BotPlayer.h"

#include "core/PlaceBoard.h"
#include "core/Shape.h"
#include "core/TouchBoard.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "forms/ReviveForm.h"
#include "modes/ArcadeScene.h"
#include "modes/EnergyBall.h"
#include "modes/ModeScene.h"
#include "modes/TopBoard.h"
#include "shell/HomeScene.h"

namespace velmora::bot {

namespace {

// Null during a fade and also when the running scene is no mode scene, such as the home scene.
ModeScene* sceneOnScreen() {
    engine::Director& director = engine::Director::getInstance();
    return director.isInTransition() ? nullptr : dynamic_cast<ModeScene*>(director.getRunningScene());
}

// Where a finger picks up the piece of a slot, and where it lets go so that the piece's head lands
// on the cell: the tray holds a lifted piece above the finger.
engine::Vec2 slotPoint(const TouchBoard& tray, int slot) {
    return tray.convertToWorldSpace(tray.getPosByIndex(slot));
}

engine::Vec2 dropPoint(const ModeScene& scene, const Shape& shape, BoardCoord head) {
    // The piece's origin belongs headPos away from the cell, and the finger a lift below that.
    // With the cell at (100, 200), headPos (-20, 10), a lift of 80 and a board at the world's
    // origin, the piece goes to (120, 190) and the finger to (120, 110).
    const engine::Vec2 origin = PlaceBoard::getPosByCoord(head.row, head.col) - shape.getShapeData().headPos;
    return scene.getPlaceBoard()->convertToWorldSpace(origin) -
           engine::Vec2{0, TouchBoard::getLift(shape.getRowCount())};
}

} // namespace

BotPlayer::BotPlayer(int mode, Strategy strategy, std::uint64_t maxFrames)
    : mode_(mode), strategy_(strategy), maxFrames_(maxFrames) {}

bool BotPlayer::playFromHome() {
    engine::Director& director = engine::Director::getInstance();
    const auto* home = dynamic_cast<const HomeScene*>(director.getRunningScene());
    if (!home || director.isInTransition() || !home->isEnabled() || home->getLastForm()) {
        return false;
    }
    for (const HomeScene::PlayButton& play : HomeScene::kPlayButtons) {
        if (play.mode == mode_) {
            const engine::Size visible = director.getVisibleSize();
            // Halfway across the screen; the button's height is a share of the visible height, not
            // a length.
            const engine::Vec2 at{0.5f * visible.width, play.height * visible.height};
            queueTouch(engine::TouchPhase::Began, at);
            queueTouch(engine::TouchPhase::Ended, at);
            wait_ = kPlayFrames;
            return true;
        }
    }
    return false;
}

ModeScene* BotPlayer::playableScene() {
    ModeScene* scene = sceneOnScreen();
    if (!scene || scene->isGameOver() || !scene->isEnabled() || scene->getLastForm()) {
        return nullptr;
    }
    // A new group slides the tray in: its pieces are where a finger finds them once it has stopped.
    // A revive's pieces drop in with the tray closed to touches until they have landed.
    const TouchBoard& tray = *scene->getTouchBoard();
    const bool takesTouches = tray.getTouchListener() && tray.getTouchListener()->isEnabled();
    // The tray has to be exactly at its resting place, since slotPoint works from where it is now
    // and a sliding tray would have moved on by the time the finger lands.
    return tray.getPosition() == tray.getOriginalPos() && takesTouches ? scene : nullptr;
}

void BotPlayer::beforeFrame(engine::OutsideInput& input) {
    // Tested before everything else, so that the limit also cuts a game in the middle of a drag or
    // a wait.
    if (engine::Director::getInstance().getFrameIndex() >= maxFrames_) {
        done_ = true;
        return;
    }
    // One event per frame, and wait_ starts only when the script is empty. A move has 6 events
    // (began, 4 moves, ended) and 36 waiting frames, so the game is looked at again on the 43rd
    // frame after the decision.
    if (!script_.empty()) {
        input.deliver(script_.front());
        script_.pop_front();
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    ModeScene* scene = sceneOnScreen();
    if (!scene) {
        playFromHome();
        return;
    }
    // Comes by at every look; only the first call attaches.
    bus_.attach();
    // Before the test for a lost game, so that the drop that lost it is judged too.
    noteDropOutcome(*scene);
    if (scene->isGameOver()) {
        answerEndOfGame(*scene);
        return;
    }
    // done_ may have been set just now, by one failed drop too many.
    if (!playableScene() || done_) {
        return;
    }
    if (const auto move = chooseMove(strategy_, *scene->getPlaceBoard(), *scene->getTouchBoard())) {
        // A piece fits again, so the next stuck tray gets its full round of turns.
        turnsTried_ = 0;
        startMove(*scene, *move);
    } else {
        rescueByTurning(*scene);
    }
}

// Answers one form in two looks: the first remembers it and waits, the second acts on it. If no
// form has come up at all, form and answeredForm_ are both null and the game ends at once.
void BotPlayer::answerEndOfGame(const ModeScene& scene) {
    // Still greying, or between a form's answer and the next form.
    if (!scene.isEnabled() || engine::Director::getInstance().isInTransition()) {
        return;
    }
    const BaseForm* form = scene.getLastForm();
    if (form != answeredForm_) {
        // A new form: let it grow to its size before a finger goes to it.
        answeredForm_ = form;
        wait_ = kFormFrames;
        return;
    }
    switch (scene.getLastFormID()) {
    case FORM_NONE:
    case FORM_SETTLEMENT:
        // Decided: the game-over form, or nothing more on offer.
        figures_.lost = true;
        done_ = true;
        break;
    case FORM_REVIVE:
        // The host answers the video as the run was told to (watched or closed early).
        queueTouch(engine::TouchPhase::Began, form->convertToWorldSpace(ReviveForm::kWatchButtonPosition));
        queueTouch(engine::TouchPhase::Ended, form->convertToWorldSpace(ReviveForm::kWatchButtonPosition));
        wait_ = kFormFrames;
        break;
    // Nothing is queued and no wait is set, so the next frame looks again.
    case FORM_WAITING:
        break;
    default:
        // The rating prompt and its follow-ups: declined with the back key.
        queueBack();
        wait_ = kFormFrames;
        break;
    }
}

// Does one step per call: a tap on the ball, or a quarter turn of one piece. beforeFrame asks
// chooseMove again after each step, so the turning stops as soon as something fits. When there is
// no ball, it cannot be used or all turns are spent, nothing is queued and the frames simply run
// on.
void BotPlayer::rescueByTurning(ModeScene& scene) {
    auto* arcade = dynamic_cast<ArcadeScene*>(&scene);
    EnergyBall* ball = arcade ? arcade->getEnergyBall() : nullptr;
    constexpr int kTurnsOfATray = TouchBoard::kSlotCount * 4;
    if (!ball || turnsTried_ >= kTurnsOfATray) {
        return;
    }
    if (!ball->isRotateMode()) {
        if (ball->canUse()) {
            const engine::Vec2 at = scene.getGameLayer()->convertToWorldSpace(ball->getPosition());
            queueTouch(engine::TouchPhase::Began, at);
            queueTouch(engine::TouchPhase::Ended, at);
            wait_ = kTurnFrames;
        }
        return;
    }
    // Each piece in turn goes round once: four quarter turns bring it back.
    const TouchBoard& tray = *scene.getTouchBoard();
    // Turns 0 to 3 go to slot 0, 4 to 7 to slot 1, and so on. An empty slot uses up its four
    // counts too, but without a touch or a wait.
    const int slot = turnsTried_++ / 4;
    const Shape* shape = tray.getShape(slot);
    if (shape && !shape->isEmpty()) {
        const engine::Vec2 at = slotPoint(tray, slot);
        queueTouch(engine::TouchPhase::Began, at);
        queueTouch(engine::TouchPhase::Ended, at);
        wait_ = kTurnFrames;
    }
}

// A drop counts as failed when the scene's move count has not changed since startMove. -1 means
// that no drop is waiting to be judged, so each one is judged once.
void BotPlayer::noteDropOutcome(const ModeScene& scene) {
    if (movesBeforeDrop_ < 0) {
        return;
    }
    if (scene.getMoveCount() == movesBeforeDrop_) {
        ++figures_.failedDrops;
        if (++failedInARow_ >= kMaxFailedDrops) {
            done_ = true;
        }
    } else {
        failedInARow_ = 0;
    }
    movesBeforeDrop_ = -1;
}

// Needs a resting tray and a piece in the slot, which playableScene and chooseMove see to: both
// points are worked out now, though the touches go out over the coming frames.
void BotPlayer::startMove(const ModeScene& scene, const BotMove& move) {
    const TouchBoard& tray = *scene.getTouchBoard();
    const Shape& shape = *tray.getShape(move.slot);
    const engine::Vec2 from = slotPoint(tray, move.slot);
    const engine::Vec2 to = dropPoint(scene, shape, move.head);
    queueTouch(engine::TouchPhase::Began, from);
    for (int i = 1; i <= kDragMoves; ++i) {
        const float t = static_cast<float>(i) / kDragMoves;
        // From x = 0 to 100 the finger passes 25, 50 and 75. The last step takes the target
        // itself, so that no rounding shifts the drop.
        queueTouch(engine::TouchPhase::Moved, i == kDragMoves ? to : from + (to - from) * t);
    }
    queueTouch(engine::TouchPhase::Ended, to);
    wait_ = kSettleFrames;
    movesBeforeDrop_ = scene.getMoveCount();
}

void BotPlayer::queueBack() {
    // The press and the release are separate events and so arrive on two successive frames.
    for (const bool pressed : {true, false}) {
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::Key;
        event.key = engine::KeyCode::Back;
        event.pressed = pressed;
        script_.push_back(event);
    }
}

void BotPlayer::queueTouch(engine::TouchPhase phase, engine::Vec2 location) {
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Touch;
    event.phase = phase;
    event.location = location;
    script_.push_back(event);
}

void BotPlayer::takeFigures() {
    // Detached first, so that the counts copied below are final.
    bus_.detach();
    figures_.frames = engine::Director::getInstance().getFrameIndex();
    figures_.stars = bus_.stars;
    figures_.bombs = bus_.bombs;
    figures_.turns = bus_.turns;
    const ModeScene* scene = sceneOnScreen();
    // Without a mode scene, for example when the limit fell in a fade, the frames and the bus
    // counts are kept and the scene's figures stay at their initial values.
    if (!scene) {
        return;
    }
    figures_.score = scene->getTopBoard()->getCurScore();
    figures_.moves = scene->getMoveCount();
    figures_.revives = scene->getReviveCount();
    if (const PieceDealer* dealer = scene->getDealer()) {
        figures_.deals = dealer->getDealCounts().deals;
        figures_.redealt = dealer->getDealCounts().redealt;
        figures_.forced = dealer->getDealCounts().forced;
    }
}

} // namespace velmora::bot
