#pragma once

#include "BusCounter.h"
#include "GameFigures.h"
#include "MoveChooser.h"
#include "engine/scene/OutsideInput.h"

#include <cstdint>
#include <deque>

namespace velmora {
class BaseForm;
class ModeScene;
} // namespace velmora

namespace velmora::bot {

// Plays one game through the real scenes by touches, as a person would: waits until the game takes
// input, picks a move with its strategy, drags the piece from its slot onto the board, and waits for
// the tray and the clears to settle. The game ends when it is lost and decided, or after
// `maxFrames`.
class BotPlayer : public engine::InputFeed {
public:
    // Frames a player waits after each drop: the tray's slide-in, the clears and the shake are over.
    static constexpr int kSettleFrames = 36;
    static constexpr int kDragMoves = 4;
    // Drops in a row that place nothing before the player gives up.
    static constexpr int kMaxFailedDrops = 5;
    // Frames a player waits after a tap on the ball or a turn of a piece.
    static constexpr int kTurnFrames = 12;

    // Frames a player waits after tapping a play button: the fade into the mode is over.
    static constexpr int kPlayFrames = 40;
    // Frames a player waits for a form to come on screen, or after answering one.
    static constexpr int kFormFrames = 30;

    // `mode` is the mode number whose play button the player taps in the home scene.
    BotPlayer(int mode, Strategy strategy, std::uint64_t maxFrames);

    void beforeFrame(engine::OutsideInput& input) override;
    bool finished() const override { return done_; }

    // Reads the game's figures; called at the end, while the game still stands.
    void takeFigures();
    const GameFigures& figures() const { return figures_; }

    // The scene that takes moves now, or null while it does not (loading, a fade, a form, a lost game).
    static ModeScene* playableScene();
    // Stops the game at the end of this frame.
    void stop() { done_ = true; }
    bool isBusy() const { return !script_.empty() || wait_ > 0; }

private:
    // In the home scene: taps the mode's play button. False when the home scene is not on screen
    // or not taking input.
    bool playFromHome();
    // Arcade, when no piece fits as it stands: switches rotation mode on with a charged ball and turns
    // the tray's pieces one quarter at a time, until one fits or every turn has been tried.
    void rescueByTurning(ModeScene& scene);
    // A lost game: watches the revive's video (the host answers it as told), declines the rating
    // prompt, and ends at the game-over form.
    void answerEndOfGame(const ModeScene& scene);
    void queueBack();
    void startMove(const ModeScene& scene, const BotMove& move);
    void queueTouch(engine::TouchPhase phase, engine::Vec2 location);
    void noteDropOutcome(const ModeScene& scene);

    int mode_;
    Strategy strategy_;
    std::uint64_t maxFrames_;
    std::deque<engine::InputEvent> script_;
    int wait_ = 0;
    bool done_ = false;
    int movesBeforeDrop_ = -1;
    int failedInARow_ = 0;
    int turnsTried_ = 0;
    const BaseForm* answeredForm_ = nullptr;
    BusCounter bus_;
    GameFigures figures_;
};

} // namespace velmora::bot
