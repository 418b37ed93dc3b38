#pragma once

#include <string>

namespace velmora::desktop {

// What the desktop host shows the player in place of the services a phone would have (ads, the
// leaderboard, the store). Each call returns when the player has answered.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message with one button.
    virtual void inform(const std::string& title, const std::string& text) = 0;
    // A question with two buttons: true for `accept`, false for `decline` or when the dialog is
    // closed otherwise.
    virtual bool choose(const std::string& title, const std::string& text, const std::string& accept,
                        const std::string& decline) = 0;
};

} // namespace velmora::desktop
