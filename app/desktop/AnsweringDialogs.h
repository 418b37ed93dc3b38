#pragma once

#include "Dialogs.h"

#include <ostream>

namespace velmora::desktop {

// Dialogs for runs without a screen: nothing is shown; each question gets the answer the command
// line chose, and what would have been shown is written to `out` as one line.
class AnsweringDialogs : public Dialogs {
public:
    AnsweringDialogs(bool acceptAnswer, std::ostream& out) : acceptAnswer_(acceptAnswer), out_(out) {}

    void inform(const std::string& title, const std::string& text) override;
    bool choose(const std::string& title, const std::string& text, const std::string& accept,
                const std::string& decline) override;

private:
    bool acceptAnswer_;
    std::ostream& out_;
};

} // namespace velmora::desktop
