#pragma once

#include "BotPlayer.h"

#include <cstdint>
#include <random>

namespace velmora::bot {

// The soak's player: the bot's moves with random input in between, at random frames: taps anywhere,
// drags from the tray to anywhere, the back key, going to the background and back, and host
// answers nobody asked for. Its own random generator, never the game's, picks them. Before the end
// it lets the game come to rest, so that the pools can be checked.
class SoakPlayer : public engine::InputFeed {
public:
    static constexpr int kQuietFrames = 180;

    // The game ends at a random frame before `maxFrames`, or when it is lost.
    SoakPlayer(BotPlayer& bot, std::uint32_t seed, std::uint64_t maxFrames);

    void beforeFrame(engine::OutsideInput& input) override;
    bool finished() const override;

private:
    bool chance(double probability);
    engine::Vec2 anywhere();
    void queueRandomInput();
    void queueTouch(engine::TouchPhase phase, engine::Vec2 location);
    void queue(engine::InputEvent::Kind kind, int delay = 0);

    BotPlayer& bot_;
    std::mt19937 random_;
    std::uint64_t lastFrame_;
    std::deque<std::pair<int, engine::InputEvent>> script_; // frames to wait before, event
    std::uint64_t lastInputFrame_ = 0;
};

} // namespace velmora::bot
