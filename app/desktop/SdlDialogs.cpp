/*
 * Shows the game's notices and two-way questions as SDL message boxes over the current GL window.
 * When SDL reports a failure, it is logged and the same request is passed to the fallback, whose
 * answer then counts.
 */
#include "SdlDialogs.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <array>

namespace velmora::desktop {

namespace {

constexpr int kAccept = 1;
constexpr int kDecline = 0;

// The game's window, so that the box is modal to it (null: a box of its own).
SDL_Window* gameWindow() {
    return SDL_GL_GetCurrentWindow();
}

} // namespace

void SdlDialogs::inform(const std::string& title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), gameWindow()) !=
        0) {
        engine::logWarning(std::string("cannot show a dialog: ") + SDL_GetError());
        fallback_->inform(title, text);
    }
}

bool SdlDialogs::choose(const std::string& title, const std::string& text, const std::string& accept,
                        const std::string& decline) {
    // Escape declines and Return accepts. The entries point into the caller's strings, which
    // outlive the box because the call blocks until it closes.
    const std::array<SDL_MessageBoxButtonData, 2> buttons = {{
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kDecline, decline.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAccept, accept.c_str()},
    }};
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_INFORMATION,       gameWindow(),   title.c_str(), text.c_str(),
        static_cast<int>(buttons.size()), buttons.data(), nullptr};
    // SDL leaves -1 when the box is closed without a button, which counts as declining.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::logWarning(std::string("cannot show a dialog: ") + SDL_GetError());
        return fallback_->choose(title, text, accept, decline);
    }
    return pressed == kAccept;
}

} // namespace velmora::desktop
