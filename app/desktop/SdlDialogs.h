#pragma once

#include "Dialogs.h"

#include <memory>

namespace velmora::desktop {

// Dialogs as SDL message boxes, modal over the game's window. Where SDL cannot show one (no
// display) the question is answered by `fallback` instead, so the game never waits for nothing.
class SdlDialogs : public Dialogs {
public:
    explicit SdlDialogs(std::unique_ptr<Dialogs> fallback) : fallback_(std::move(fallback)) {}

    void inform(const std::string& title, const std::string& text) override;
    bool choose(const std::string& title, const std::string& text, const std::string& accept,
                const std::string& decline) override;

private:
    std::unique_ptr<Dialogs> fallback_;
};

} // namespace velmora::desktop
