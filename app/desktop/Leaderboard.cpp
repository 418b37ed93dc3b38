/*
 * Keeps a list of scores per board number in memory, best first and cut to the top ten, and
 * mirrors all lists in one JSON file. The constructor loads that file once; a submit that makes
 * the list rewrites it whole, while top and describe read only memory. Loading sorts and trims
 * each list, and submit's binary search depends on that order.
 */
#include "Leaderboard.h"

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <set>
#include <system_error>
#include <utility>

namespace velmora::desktop {

namespace {

// top returns a reference, so a board without a list needs an object that outlives the call.
const std::vector<Leaderboard::Entry> kNoEntries;

std::string boardName(int board) {
    switch (board) {
    case 1:
        return "Classic";
    case 2:
        return "Arcade";
    case 3:
        return "Bomb";
    default:
        return "Board " + std::to_string(board);
    }
}

// The whole key must be a number: "2" gives 2, while "2x", "+2" and an empty key give none.
std::optional<int> parseBoardKey(std::string_view key) {
    int board = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), board);
    if (key.empty() || error != std::errc() || end != key.data() + key.size()) {
        return std::nullopt;
    }
    return board;
}

// An entry needs an integer score, so 12.5 or a missing score drops it. The date is optional and
// stays empty when absent or not a string.
std::optional<Leaderboard::Entry> parseEntry(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        return std::nullopt;
    }
    const auto score = value.FindMember("score");
    if (score == value.MemberEnd() || !score->value.IsInt()) {
        return std::nullopt;
    }
    Leaderboard::Entry entry{score->value.GetInt(), {}};
    const auto date = value.FindMember("date");
    if (date != value.MemberEnd() && date->value.IsString()) {
        entry.date = date->value.GetString();
    }
    return entry;
}

std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// An empty clock falls back to systemNow, so submit can call clock_ without a check.
Leaderboard::Leaderboard(std::filesystem::path directory, WallClock clock)
    : file_(std::move(directory) / kFileName), clock_(clock ? std::move(clock) : WallClock(systemNow)) {
    load();
}

void Leaderboard::load() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        return;
    }
    if (parse(readWholeFile(file_))) {
        return;
    }
    boards_.clear();
    // Without this move, the next save would overwrite the unreadable file.
    const std::filesystem::path aside = engine::moveAside(file_);
    engine::logWarning("leaderboard " + file_.string() + " is unreadable; " +
                       (aside.empty() ? "starting empty" : "moved aside to " + aside.string()));
}

// Fails only when the text as a whole is not a JSON object; a bad key, a member that is no array
// or a bad entry is skipped, and the rest still loads.
bool Leaderboard::parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        return false;
    }
    for (const auto& member : std::as_const(document).GetObject()) {
        const std::optional<int> board =
            parseBoardKey({member.name.GetString(), member.name.GetStringLength()});
        if (!board || !member.value.IsArray()) {
            continue;
        }
        // Keys that parse to the same number, such as "1" and "01", add to one list, which is then
        // sorted and cut again.
        std::vector<Entry>& entries = boards_[*board];
        for (const auto& value : member.value.GetArray()) {
            if (std::optional<Entry> entry = parseEntry(value)) {
                entries.push_back(std::move(*entry));
            }
        }
        // A file edited by hand may be out of order or too long.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.score > b.score; });
        if (entries.size() > kTopCount) {
            entries.resize(kTopCount);
        }
    }
    return true;
}

int Leaderboard::submit(int board, int score) {
    std::vector<Entry>& entries = boards_[board];
    // Finds the first entry with a lower score, which puts a tie after its equals. With 90, 70,
    // 70, 50 listed, a new 70 gets index 3 and submit returns 4.
    const auto place = std::upper_bound(entries.begin(), entries.end(), score,
                                        [](int value, const Entry& entry) { return value > entry.score; });
    const auto rank = static_cast<std::size_t>(place - entries.begin());
    // Index 10 comes up only when ten entries score at least as much; nothing is inserted or saved
    // then.
    if (rank >= kTopCount) {
        return 0;
    }
    entries.insert(place, Entry{score, localDate(clock_())});
    // A full list holds eleven entries after the insert. The cut removes the last one, never the
    // new one, whose index is below ten.
    if (entries.size() > kTopCount) {
        entries.resize(kTopCount);
    }
    // A failed save does not change the answer: the entry stays in memory and goes out with the
    // next save that succeeds.
    saved_ = save();
    return static_cast<int>(rank) + 1;
}

const std::vector<Leaderboard::Entry>& Leaderboard::top(int board) const {
    const auto found = boards_.find(board);
    return found == boards_.end() ? kNoEntries : found->second;
}

bool Leaderboard::save() {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [board, entries] : boards_) {
        // A loaded array without a usable entry leaves an empty list behind, which is not written
        // back.
        if (entries.empty()) {
            continue;
        }
        writer.Key(std::to_string(board).c_str());
        writer.StartArray();
        for (const Entry& entry : entries) {
            writer.StartObject();
            writer.Key("score");
            writer.Int(entry.score);
            writer.Key("date");
            writer.String(entry.date.c_str(), static_cast<rapidjson::SizeType>(entry.date.size()));
            writer.EndObject();
        }
        writer.EndArray();
    }
    writer.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    text += '\n';
    if (!engine::replaceFileAtomically(file_, text)) {
        engine::logWarning("cannot write the leaderboard to " + file_.string());
        return false;
    }
    return true;
}

std::string Leaderboard::describe() const {
    // The three named boards are listed even without scores; the set adds others once each, in
    // numeric order.
    std::set<int> boards = {1, 2, 3};
    for (const auto& [board, entries] : boards_) {
        boards.insert(board);
    }
    std::string text;
    for (int board : boards) {
        if (!text.empty()) {
            text += "\n";
        }
        text += boardName(board) + "\n";
        const std::vector<Entry>& entries = top(board);
        if (entries.empty()) {
            text += "  no scores yet\n";
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            text += "  " + std::to_string(i + 1) + ".  " + std::to_string(entries[i].score);
            if (!entries[i].date.empty()) {
                text += "   " + entries[i].date;
            }
            text += "\n";
        }
    }
    return text;
}

} // namespace velmora::desktop
