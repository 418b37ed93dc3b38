#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmora::web {

// Dialogs drawn by the page over the game (see page/velmora-page.js). The page is never blocked:
// `show` returns at once and the answer, the index of the button pressed, arrives later from the
// browser's event loop, between frames. While a dialog is up it covers the game, which takes no
// touches.
class PageDialogs {
public:
    using Answer = std::function<void(int button)>;

    PageDialogs() = default;
    ~PageDialogs();
    PageDialogs(const PageDialogs&) = delete;
    PageDialogs& operator=(const PageDialogs&) = delete;

    void show(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
              Answer answer = {});
    // A line that stays at the top of the page (storage refused, the game ended).
    static void notice(const std::string& text);

    // Called by the page.
    void answered(int id, int button);

private:
    std::map<int, Answer> waiting_;
    int nextId_ = 1;
};

} // namespace velmora::web
