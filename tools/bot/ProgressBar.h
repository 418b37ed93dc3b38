#pragma once

#include <cstddef>
#include <string>

namespace velmora::bot {

// A one-line progress bar, drawn only when standard output is a terminal.
class ProgressBar {
public:
    explicit ProgressBar(std::size_t total);
    ~ProgressBar();

    void advance(const std::string& note);

private:
    std::size_t total_;
    std::size_t done_ = 0;
    bool shown_;
};

} // namespace velmora::bot
