/*
 * Sends dialogs to the page and brings the pressed button back to the callback that was given with
 * them. `show` files the answer in `waiting_` under a fresh id and passes that id along with the
 * texts. When the page's promise resolves, `onAnswer` leads to `answered` with the same id, which
 * looks the callback up and runs it.
 */
#include "PageDialogs.h"

#include <emscripten.h>

namespace velmora::web {

namespace {

void onAnswer(PageDialogs* dialogs, int id, int button) {
    dialogs->answered(id, button);
}

using DialogAnswered = void (*)(PageDialogs*, int, int);

// clang-format off
EM_JS(void, velmora_page_dialog,
      (const char* title, const char* text, const char* buttons, DialogAnswered callback,
       PageDialogs* dialogs, int id),
      {
          const names = UTF8ToString(buttons).split("\n");
          window.velmoraPage.dialog(UTF8ToString(title), UTF8ToString(text), names)
              .then(button => wasmTable.get(callback)(dialogs, id, button));
      });
// clang-format on

// clang-format off
EM_JS(void, velmora_page_notice, (const char* text), { window.velmoraPage.notice(UTF8ToString(text)); });
// clang-format on

// clang-format off
EM_JS(void, velmora_page_close_dialogs, (), { window.velmoraPage.closeDialogs(); });
// clang-format on

} // namespace

PageDialogs::~PageDialogs() {
    waiting_.clear();
    velmora_page_close_dialogs();
}

void PageDialogs::show(const std::string& title, const std::string& text,
                       const std::vector<std::string>& buttons, Answer answer) {
    std::string joined;
    for (const std::string& button : buttons) {
        // The page splits the names at line breaks, so a label must not contain one. The labels
        // "Watch" and "Close" travel as two lines, and button 1 is then "Close".
        joined += (joined.empty() ? "" : "\n") + button;
    }
    const int id = nextId_++;
    waiting_[id] = std::move(answer);
    velmora_page_dialog(title.c_str(), text.c_str(), joined.c_str(), onAnswer, this, id);
}

void PageDialogs::notice(const std::string& text) {
    velmora_page_notice(text.c_str());
}

void PageDialogs::answered(int id, int button) {
    const auto found = waiting_.find(id);
    if (found == waiting_.end()) {
        return;
    }
    // Taken out of the map before the call, so the callback can open another dialog, and a second
    // answer with the same id finds nothing.
    Answer answer = std::move(found->second);
    waiting_.erase(found);
    if (answer) {
        answer(button);
    }
}

} // namespace velmora::web
