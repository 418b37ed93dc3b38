#pragma once

#include "WallClock.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::desktop {

// The local leaderboard: the ten best scores of each board (the game's mode number: 1 classic,
// 2 arcade, 3 bomb), kept in "leaderboard.json" in the data directory and written through at each
// change. A score equal to one already listed ranks below it. A file that cannot be read is moved
// aside and the board starts empty; entries that make no sense are dropped.
class Leaderboard {
public:
    static constexpr std::size_t kTopCount = 10;
    static constexpr std::string_view kFileName = "leaderboard.json";

    struct Entry {
        int score = 0;
        std::string date;
        bool operator==(const Entry&) const = default;
    };

    explicit Leaderboard(std::filesystem::path directory, WallClock clock = systemNow);

    // The rank the score took (1 is the best), or 0 when it did not make the list.
    int submit(int board, int score);
    // Best first; empty for a board with no scores.
    const std::vector<Entry>& top(int board) const;
    // Every board as text, for the leaderboard dialog.
    std::string describe() const;

    const std::filesystem::path& file() const { return file_; }
    // False when the last change could not be written (it is kept in memory).
    bool lastSaveSucceeded() const { return saved_; }

private:
    void load();
    bool parse(const std::string& text);
    bool save();

    std::filesystem::path file_;
    WallClock clock_;
    std::map<int, std::vector<Entry>> boards_;
    bool saved_ = true;
};

} // namespace velmora::desktop
