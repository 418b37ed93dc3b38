#pragma once

#include <array>
#include <string_view>

namespace velmora {

// The game's sound effects, loaded once while the loading scene is on screen.
class AudioHelper {
public:
    static constexpr std::array<std::string_view, 20> kPreloadedSounds = {
        "Audio/clickBtn.ogg",  "Audio/startGame.ogg",  "Audio/dropBack.ogg",    "Audio/dropDown.ogg",
        "Audio/clearLine.ogg", "Audio/good.ogg",       "Audio/great.ogg",       "Audio/amazing.ogg",
        "Audio/newRecord.ogg", "Audio/revive.ogg",     "Audio/gameOver.ogg",    "Audio/increaseScore.ogg",
        "Audio/star1.ogg",     "Audio/star2.ogg",      "Audio/star3.ogg",       "Audio/star4.ogg",
        "Audio/star5.ogg",     "Audio/starEnough.ogg", "Audio/startRotate.ogg", "Audio/bomb.ogg",
    };

    // Asks the audio engine to load every sound above, in that order.
    static void preload();
};

} // namespace velmora
