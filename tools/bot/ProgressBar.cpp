/*
 * Redraws one terminal line as work completes, and ends it with a newline on destruction if it was
 * drawn.
 */
#include "ProgressBar.h"

#include <cstdio>
#include <unistd.h>

namespace velmora::bot {

namespace {

constexpr std::size_t kWidth = 40;

} // namespace

ProgressBar::ProgressBar(std::size_t total) : total_(total), shown_(isatty(STDOUT_FILENO) != 0) {}

ProgressBar::~ProgressBar() {
    if (shown_ && done_ > 0) {
        std::fputs("\n", stdout);
    }
}

void ProgressBar::advance(const std::string& note) {
    ++done_;
    if (!shown_) {
        return;
    }
    // Rounded down: 7 of 20 fills 14 of the 40 places. A total of 0 shows a full bar instead of
    // dividing by it.
    const std::size_t filled = total_ > 0 ? done_ * kWidth / total_ : kWidth;
    std::string bar(filled, '#');
    bar.resize(kWidth, '.');
    // The note is padded or cut to 40 characters, so a short one wipes out a longer one before it.
    std::printf("\r[%s] %zu/%zu %-40.40s", bar.c_str(), done_, total_, note.c_str());
    std::fflush(stdout);
}

} // namespace velmora::bot
