/*
 * Answers dialogs without waiting for anyone: choose returns the answer fixed at construction, and
 * both methods print a flushed line.
 */
#include "AnsweringDialogs.h"

#include <algorithm>

namespace velmora::desktop {

namespace {

// Newlines are replaced one for one, so a blank line between paragraphs becomes two spaces.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace

void AnsweringDialogs::inform(const std::string& title, const std::string& text) {
    out_ << "[" << title << "] " << oneLine(text) << std::endl;
}

bool AnsweringDialogs::choose(const std::string& title, const std::string& text, const std::string& accept,
                              const std::string& decline) {
    out_ << "[" << title << "] " << oneLine(text) << " -> " << (acceptAnswer_ ? accept : decline)
         << std::endl;
    return acceptAnswer_;
}

} // namespace velmora::desktop
