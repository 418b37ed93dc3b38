/*
 * Feeds one game its input frame by frame from two sources that take turns: a queue of randomly
 * chosen events and the bot. Each beforeFrame call serves the queue first, then a bot drag under
 * way, and only then starts something new. Work from either source moves lastInputFrame_ forward,
 * and finished measures from it whether the game has come to rest.
 */
#include "SoakPlayer.h"

#include "core/TouchBoard.h"
#include "engine/scene/Director.h"
#include "modes/ModeScene.h"

#include <algorithm>

namespace velmora::bot {

namespace {

constexpr std::uint64_t kShortestGame = 600;
constexpr std::uint64_t kLongestGame = 12000;

} // namespace

// Both bounds shrink with maxFrames, so the range stays valid for short limits: 1000 frames give
// an end between 500 and 1000, 20000 give one between 600 and 12000. random_ is declared ahead of
// lastFrame_, so it is seeded before it is drawn from.
SoakPlayer::SoakPlayer(BotPlayer& bot, std::uint32_t seed, std::uint64_t maxFrames)
    : bot_(bot), random_(seed),
      lastFrame_(std::uniform_int_distribution<std::uint64_t>(std::min(kShortestGame, maxFrames / 2),
                                                              std::min(kLongestGame, maxFrames))(random_)) {}

// Reaching lastFrame_ is not enough: the queue must be empty, the bot idle and the quiet time
// over. After input at frame 1000 that is frame 1180 at the earliest.
bool SoakPlayer::finished() const {
    const std::uint64_t frame = engine::Director::getInstance().getFrameIndex();
    const bool atRest = script_.empty() && !bot_.isBusy() && frame >= lastInputFrame_ + kQuietFrames;
    return atRest && (frame >= lastFrame_ || bot_.finished());
}

bool SoakPlayer::chance(double probability) {
    return std::bernoulli_distribution(probability)(random_);
}

engine::Vec2 SoakPlayer::anywhere() {
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    std::uniform_real_distribution<float> x(-20, size.width + 20);
    std::uniform_real_distribution<float> y(-20, size.height + 20);
    return {x(random_), y(random_)};
}

void SoakPlayer::queueTouch(engine::TouchPhase phase, engine::Vec2 location) {
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Touch;
    event.phase = phase;
    event.location = location;
    script_.emplace_back(0, event);
}

void SoakPlayer::queue(engine::InputEvent::Kind kind, int delay) {
    engine::InputEvent event;
    event.kind = kind;
    if (kind == engine::InputEvent::Kind::Key) {
        event.key = engine::KeyCode::Back;
    }
    script_.emplace_back(delay, event);
}

void SoakPlayer::queueRandomInput() {
    using Kind = engine::InputEvent::Kind;
    // Of the 100 values, 0 to 39 tap, 40 to 74 drag, 75 to 84 use the back key, 85 to 92 go to the
    // background and return, and 93 to 99 send a host answer.
    const int pick = std::uniform_int_distribution<int>(0, 99)(random_);
    if (pick < 40) {
        const engine::Vec2 at = anywhere();
        queueTouch(engine::TouchPhase::Began, at);
        queueTouch(engine::TouchPhase::Ended, at);
    } else if (pick < 75) {
        engine::Vec2 from = anywhere();
        if (const ModeScene* scene = BotPlayer::playableScene(); scene && chance(0.7)) {
            const TouchBoard& tray = *scene->getTouchBoard();
            from = tray.convertToWorldSpace(tray.getPosByIndex(
                std::uniform_int_distribution<int>(0, TouchBoard::kSlotCount - 1)(random_)));
        }
        const engine::Vec2 to = anywhere();
        // With 0 moves the loop, and so its division by moves, is skipped; with 4 the touches fall
        // at a quarter, half, three quarters and the full way.
        const int moves = std::uniform_int_distribution<int>(0, 8)(random_);
        queueTouch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= moves; ++i) {
            queueTouch(engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / moves));
        }
        queueTouch(chance(0.1) ? engine::TouchPhase::Cancelled : engine::TouchPhase::Ended, to);
    } else if (pick < 85) {
        engine::InputEvent press;
        press.kind = Kind::Key;
        press.key = engine::KeyCode::Back;
        press.pressed = true;
        script_.emplace_back(0, press);
        queue(Kind::Key, std::uniform_int_distribution<int>(0, 10)(random_));
    } else if (pick < 93) {
        queue(Kind::Background);
        queue(Kind::Foreground, std::uniform_int_distribution<int>(1, 120)(random_));
    } else {
        engine::InputEvent answer;
        answer.kind = Kind::HostAnswer;
        answer.answer = chance(0.5) ? "reward" : "cancel";
        script_.emplace_back(0, answer);
    }
}

void SoakPlayer::beforeFrame(engine::OutsideInput& input) {
    const std::uint64_t frame = engine::Director::getInstance().getFrameIndex();
    if (!script_.empty()) {
        // The delay is counted down in place: 2 means that two calls pass without input and the
        // third delivers.
        auto& [delay, event] = script_.front();
        if (delay > 0) {
            --delay;
            return;
        }
        // event refers into the front of the queue, so it has to be delivered before the pop.
        input.deliver(event);
        script_.pop_front();
        lastInputFrame_ = frame;
        return;
    }
    if (bot_.isBusy()) {
        // A drag of the bot's is seen to its end, and so is the settling after it.
        lastInputFrame_ = frame;
        bot_.beforeFrame(input);
        return;
    }
    // New input stops kQuietFrames early: with lastFrame_ at 1000, nothing new starts from frame
    // 820 on.
    if (frame + kQuietFrames >= lastFrame_ || bot_.finished()) {
        return;
    }
    // Random input only between the bot's own moves, so that each move is a whole drag.
    if (chance(0.02)) {
        queueRandomInput();
        return;
    }
    bot_.beforeFrame(input);
}

} // namespace velmora::bot
